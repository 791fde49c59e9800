# ReleaseZip.cmake: makes OUTPUT_DIR/NAME.zip from what COMPONENT of the build in BUILD_DIR
# installs, so that its bytes depend only on the files in it. Included by the ReleaseZip.cmake that
# cmake/Package.cmake writes into the build folder, which sets BUILD_DIR, NAME, COMPONENT,
# FILE_TIME, ZIP, TOUCH and OUTPUT_DIR.
#
# What would differ between two builds, and how it is held fixed:
# - file times: every staged file gets FILE_TIME, in UTC, so the build machine's time zone does
#   not move them either (a zip stores local times);
# - order: the files go in sorted by name;
# - owner ids and access and change times: zip -X leaves out the extra fields that hold them
#   (the change time of a file cannot be set at all);
# - folder entries: none (zip -D), so no folder time is stored.
foreach(tool ZIP TOUCH)
  if(NOT ${tool})
    message(FATAL_ERROR "ReleaseZip: no ${tool} program was found when the build was configured")
  endif()
endforeach()

set(stage "${OUTPUT_DIR}/${NAME}-stage")
set(zip_file "${OUTPUT_DIR}/${NAME}.zip")
file(REMOVE_RECURSE "${stage}")
file(REMOVE "${zip_file}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}")

execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --component "${COMPONENT}"
          --prefix "${stage}/${NAME}"
  OUTPUT_QUIET
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ReleaseZip: installing the ${COMPONENT} component failed (${status})")
endif()

file(GLOB_RECURSE files RELATIVE "${stage}" LIST_DIRECTORIES false "${stage}/*")
if(NOT files)
  message(FATAL_ERROR "ReleaseZip: the ${COMPONENT} component installs no file")
endif()
list(SORT files)

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC0 "${TOUCH}" -d "${FILE_TIME}" -- ${files}
  WORKING_DIRECTORY "${stage}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ReleaseZip: setting the file times failed (${status})")
endif()
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=ZIPOPT --unset=ZIP TZ=UTC0
          "${ZIP}" -q -X -D "${zip_file}" -- ${files}
  WORKING_DIRECTORY "${stage}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ReleaseZip: zip failed (${status})")
endif()
file(REMOVE_RECURSE "${stage}")
message(STATUS "Made ${zip_file}")
