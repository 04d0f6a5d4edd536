# Puts the engine built by scripts/lib/engine into the deliverables folder: ffmpeg.exe of the
# folder's architecture (and for i686 the x86-64 one as ffmpeg-x64.exe), the licences of what is built into it, and engine-source.zip, which offers
# its source beside the programs. For the bill of materials, its link map and the versions of the
# toolchain it was built with go beside the programs' link maps in MAP_DIR.
# Called with -DENGINE_DIR= -DARCH=i686|x86_64 -DDIST_DIR= -DMAP_DIR= -DFILES=<names in ARCH's folder, split by |>.
set(built ${ENGINE_DIR}/${ARCH})
string(REPLACE "|" ";" FILES "${FILES}")
list(TRANSFORM FILES PREPEND ${built}/ OUTPUT_VARIABLE needed)
foreach(path IN LISTS needed ITEMS ${built}/ffmpeg.map ${ENGINE_DIR}/engine-source.zip ${ENGINE_DIR}/toolchain)
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "${path} is missing: run scripts/setup, which builds the engine")
  endif()
endforeach()
file(MAKE_DIRECTORY ${DIST_DIR})
foreach(name IN LISTS FILES)
  file(COPY_FILE ${built}/${name} ${DIST_DIR}/${name} ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE ${ENGINE_DIR}/engine-source.zip ${DIST_DIR}/engine-source.zip ONLY_IF_DIFFERENT)
file(MAKE_DIRECTORY ${MAP_DIR})
file(COPY_FILE ${built}/ffmpeg.map ${MAP_DIR}/ffmpeg.exe.map ONLY_IF_DIFFERENT)
file(COPY_FILE ${ENGINE_DIR}/toolchain ${MAP_DIR}/ffmpeg.exe.toolchain ONLY_IF_DIFFERENT)
# Beside the x86 engine, the x86-64 one, which the x86 programs start on x64 Windows.
if(ARCH STREQUAL i686)
  foreach(path IN ITEMS ${ENGINE_DIR}/x86_64/ffmpeg.exe ${ENGINE_DIR}/x86_64/ffmpeg.map)
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "${path} is missing: run scripts/setup, which builds the engine")
    endif()
  endforeach()
  file(COPY_FILE ${ENGINE_DIR}/x86_64/ffmpeg.exe ${DIST_DIR}/ffmpeg-x64.exe ONLY_IF_DIFFERENT)
  file(COPY_FILE ${ENGINE_DIR}/x86_64/ffmpeg.map ${MAP_DIR}/ffmpeg-x64.exe.map ONLY_IF_DIFFERENT)
  file(COPY_FILE ${ENGINE_DIR}/toolchain ${MAP_DIR}/ffmpeg-x64.exe.toolchain ONLY_IF_DIFFERENT)
endif()
# The earlier engine's licence file would describe a program no longer shipped.
file(REMOVE ${DIST_DIR}/FFmpeg-LICENSE.txt)
