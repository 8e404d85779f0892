# Helpers that keep the per-folder CMake files short. Sources are globbed per folder so that
# adding a file needs no CMake edit; CONFIGURE_DEPENDS makes Ninja notice new files.

# railguard_sources(<out-var> <dir>...): every .cpp below the given folders.
function(railguard_sources out)
  set(all)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS "${dir}/*.cpp")
    list(APPEND all ${found})
  endforeach()
  list(SORT all)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# railguard_test_suites(<area> <libs>...): one GoogleTest executable per subfolder of
# tests/<area>/, named test_<area>_<folder>, linked against the given libraries. An engine
# suite links only its own facility (railguard_engine_<folder>) when that library exists, so
# it builds without the rest of the engine.
function(railguard_test_suites area)
  file(GLOB subdirs LIST_DIRECTORIES true "${CMAKE_CURRENT_SOURCE_DIR}/${area}/*")
  foreach(dir IN LISTS subdirs)
    if(IS_DIRECTORY "${dir}")
      get_filename_component(module "${dir}" NAME)
      file(GLOB_RECURSE srcs CONFIGURE_DEPENDS "${dir}/*.cpp")
      if(srcs)
        set(name "test_${area}_${module}")
        add_executable(${name} ${srcs})
        set(libs ${ARGN})
        if(area STREQUAL "engine")
          if(TARGET railguard_engine_${module})
            set(libs railguard_engine_${module})
          else()
            set(libs railguard_engine_base)
          endif()
        endif()
        target_link_libraries(${name} PRIVATE ${libs} railguard_test_support GTest::gtest GTest::gmock GTest::gtest_main railguard_warnings)
        gtest_discover_tests(${name}
          TEST_PREFIX "${name}."
          WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
          # Whole levels played headless under the sanitizers take a minute or more on a small machine.
          PROPERTIES TIMEOUT 300 LABELS "${area}"
          DISCOVERY_TIMEOUT 60)
      endif()
    endif()
  endforeach()
endfunction()
