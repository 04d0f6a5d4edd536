# Puts the verified ffmpeg.exe into the deliverables folder, and beside it FFmpeg-LICENSE.txt:
# our note on the build and its source, then the GPLv3 text.
# Called with -DCACHE_DIR= -DSOURCE_DIR= -DDIST_DIR=.
set(exe ${CACHE_DIR}/ffmpeg.exe)
if(NOT EXISTS ${exe} OR NOT EXISTS ${CACHE_DIR}/COPYING.GPLv3)
  message(FATAL_ERROR "ffmpeg.exe is not in ${CACHE_DIR}: run scripts/setup")
endif()
file(READ ${SOURCE_DIR}/ffmpeg.exe.sha256 recorded)
string(SUBSTRING "${recorded}" 0 64 expected)
file(SHA256 ${exe} actual)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "${exe} does not match the recorded SHA-256; refusing it")
endif()
file(MAKE_DIRECTORY ${DIST_DIR})
file(COPY_FILE ${exe} ${DIST_DIR}/ffmpeg.exe ONLY_IF_DIFFERENT)
file(READ ${SOURCE_DIR}/source-note.txt note)
file(READ ${CACHE_DIR}/COPYING.GPLv3 licence)
file(WRITE ${DIST_DIR}/FFmpeg-LICENSE.txt "${note}\n----------------------------------------------------------------------\n\n${licence}")
