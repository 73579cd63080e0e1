# The checks of the code itself: the include rules between layers, the
# formatting, static analysis (over this build's compile commands and those
# of every other preset this host can configure, configured beside it), a build
# of every build type with warnings as errors, and the version that the
# packaging files name.
glimbo_add_check(layers layers 60 tools/check_layers.sh)
glimbo_add_check(format format 120 tools/check_format.sh)
# The set-up's package questions, against a fake package manager.
glimbo_add_check(packages setup 60 tests/setup_test.sh)
glimbo_add_check(static static 1800 tools/check_static.sh ${CMAKE_BINARY_DIR} ${GLIMBO_PRESET})
foreach(type Release Debug)
    glimbo_add_check(${type} build 900 tools/check_build_type.sh ${type} ${CMAKE_BINARY_DIR}/build-${type}
                     -- --target glimbo glimbo_unit_tests glimbo_scenario_tests sdl_sound_tests sdl_key_tests bench)
endforeach()
glimbo_add_check(version packaging 30 ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DDATE=${GLIMBO_RELEASE_DATE}
                 -DSOURCE=${CMAKE_SOURCE_DIR} -P ${CMAKE_SOURCE_DIR}/packaging/check_version.cmake)
# The checks that compile or analyse the whole game keep every core busy:
# one at a time, never beside the clock's check.
set_tests_properties(static.static build.Release build.Debug PROPERTIES RESOURCE_LOCK every_core)
