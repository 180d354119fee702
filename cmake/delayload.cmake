# Builds a delay-load import library for a system DLL, so the DLL leaves the executable's import table and
# is loaded on first use, after the process has restricted DLL loading to the system folder.
function(add_delayload_library target dll importlib)
  set(def ${CMAKE_BINARY_DIR}/delay/${dll}.def)
  set(lib ${CMAKE_BINARY_DIR}/delay/lib${dll}_delay.a)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL "i686")
    set(prefix "__imp__")
    set(kill_at --kill-at)
  else()
    set(prefix "__imp_")
    set(kill_at "")
  endif()
  add_custom_command(OUTPUT ${lib}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/delay
    COMMAND sh -c "{ echo 'LIBRARY ${dll}.dll'; echo EXPORTS; ${TOOL_PREFIX}nm '${importlib}' | sed -n 's/^.* I ${prefix}//p' | sort -u; } > '${def}'"
    COMMAND ${TOOL_PREFIX}dlltool --input-def ${def} --dllname ${dll}.dll ${kill_at} --output-delaylib ${lib}
    VERBATIM)
  add_custom_target(${target}_gen DEPENDS ${lib})
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION ${lib})
  add_dependencies(${target} ${target}_gen)
endfunction()
