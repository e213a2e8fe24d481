# Generated files that are also kept in the source tree, so that a fresh checkout opens the room
# maps in Tiled with their tile set: the build makes them again and compares, and a refresh copies
# the freshly made ones over the kept ones.
#
#   cmake -DMODE=check|refresh -DGENERATED=DIR -DSOURCE=DIR -DFILES=PATH,PATH... [-DREFRESH=TEXT]
#         [-DSTAMP=FILE] -P CommittedContent.cmake
#
# FILES are paths under both GENERATED and SOURCE; REFRESH is the command the message names.
# check writes STAMP when every kept file equals the made one.
string(REPLACE "," ";" files "${FILES}")
if(MODE STREQUAL "check" AND STAMP)
  file(REMOVE "${STAMP}")
endif()
set(stale "")
foreach(rel IN LISTS files)
  set(made "${GENERATED}/${rel}")
  set(kept "${SOURCE}/${rel}")
  if(NOT EXISTS "${made}")
    message(FATAL_ERROR "${rel} was not generated: the sprite sources no longer make it")
  endif()
  if(MODE STREQUAL "refresh")
    get_filename_component(folder "${kept}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${made}" "${kept}" ONLY_IF_DIFFERENT)
    message(STATUS "Refreshed ${rel}")
  elseif(NOT EXISTS "${kept}")
    list(APPEND stale "${rel} is missing from the source tree")
  else()
    file(SHA256 "${made}" made_hash)
    file(SHA256 "${kept}" kept_hash)
    if(NOT made_hash STREQUAL kept_hash)
      list(APPEND stale "${rel} differs from what the sprite sources give")
    endif()
  endif()
endforeach()
if(stale)
  list(JOIN stale "\n  " lines)
  message(FATAL_ERROR "The committed copy of generated content is out of date:\n  ${lines}\n"
                      "Refresh it with\n  ${REFRESH}\nthen look at the result and commit it.")
endif()
if(MODE STREQUAL "check" AND STAMP)
  file(WRITE "${STAMP}" "${FILES}\n")
endif()
