# Installs the build into a prefix of its own, builds the consumer project in
# this directory against it (pkg-config and find_package see that prefix
# only) and runs its programs.
#   cmake -DBUILD_DIR=... -DCHECK_DIR=... -DSOURCE_DIR=... -DGENERATOR=... -P InstalledLibrary.cmake
foreach(variable BUILD_DIR CHECK_DIR SOURCE_DIR GENERATOR)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${failed}): ${command}")
  endif()
endfunction()

set(prefix ${CHECK_DIR}/prefix)
file(REMOVE_RECURSE ${CHECK_DIR})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
file(GLOB pkgconfig_dirs ${prefix}/lib*/pkgconfig ${prefix}/lib/*/pkgconfig)
set(ENV{PKG_CONFIG_LIBDIR} "${pkgconfig_dirs}")
unset(ENV{PKG_CONFIG_PATH})
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${CHECK_DIR}/consumer -G ${GENERATOR} -DCMAKE_PREFIX_PATH=${prefix}
  -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF)
run(${CMAKE_COMMAND} --build ${CHECK_DIR}/consumer)
run(${CHECK_DIR}/consumer/answers_on_threads)
run(${CHECK_DIR}/consumer/header_as_cxx)
