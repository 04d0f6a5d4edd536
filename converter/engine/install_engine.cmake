# Puts the engine built by scripts/lib/engine into the deliverables folder: ffmpeg.exe of the
# folder's architecture, the licences of what is built into it, and engine-source.zip, which offers
# its source beside the programs.
# Called with -DENGINE_DIR= -DARCH=i686|x86_64 -DDIST_DIR= -DFILES=<names in ARCH's folder, split by |>.
set(built ${ENGINE_DIR}/${ARCH})
string(REPLACE "|" ";" FILES "${FILES}")
foreach(name IN LISTS FILES)
  if(NOT EXISTS ${built}/${name})
    message(FATAL_ERROR "${built}/${name} is missing: run scripts/setup, which builds the engine")
  endif()
endforeach()
if(NOT EXISTS ${ENGINE_DIR}/engine-source.zip)
  message(FATAL_ERROR "${ENGINE_DIR}/engine-source.zip is missing: run scripts/setup")
endif()
file(MAKE_DIRECTORY ${DIST_DIR})
foreach(name IN LISTS FILES)
  file(COPY_FILE ${built}/${name} ${DIST_DIR}/${name} ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE ${ENGINE_DIR}/engine-source.zip ${DIST_DIR}/engine-source.zip ONLY_IF_DIFFERENT)
# The earlier engine's licence file would describe a program no longer shipped.
file(REMOVE ${DIST_DIR}/FFmpeg-LICENSE.txt)
