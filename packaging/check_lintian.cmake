# Packs this build tree into a Debian package in a scratch folder and checks it the way Debian
# checks packages: lintian must report no error and no warning. A warning that cannot be fixed is
# overridden, with its reason, in the package's lintian overrides. The changelog's newest entry
# must be the version being packed.
# Run as: cmake -DCPACK= -DLINTIAN= -DBUILD_DIR= -DWORK_DIR= -DVERSION= -DCHANGELOG= -P
file(STRINGS ${CHANGELOG} newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^orvo-client \\(${VERSION}\\) ")
    message(FATAL_ERROR "the changelog's newest entry is '${newest}', not version ${VERSION}")
endif()

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(GLOB packages ${WORK_DIR}/*.deb)
list(LENGTH packages count)
if(NOT result EQUAL 0 OR NOT count EQUAL 1)
    message(FATAL_ERROR "cpack made ${count} packages (exit ${result}):\n${output}")
endif()

execute_process(COMMAND ${LINTIAN} --fail-on error,warning --tag-display-limit 0 ${packages}
                RESULT_VARIABLE result OUTPUT_VARIABLE report ERROR_VARIABLE report)
file(REMOVE_RECURSE ${WORK_DIR})
if(NOT result EQUAL 0)
    message(FATAL_ERROR "lintian found errors or warnings (exit ${result}):\n${report}")
endif()
message(STATUS "lintian: ${report}")
