# Run at install time (install(CODE) of packaging/Windows.cmake): copies the
# DLLs that the installed programs and Qt plugins load, found by walking their
# import tables with objdump, from the folders of the libraries built for
# Windows and of the MinGW-w64 runtime; then strips every program and DLL.
# A DLL found in none of those folders is the system's (KERNEL32.dll, ...).
# Last, the two programs are signed when a certificate is given.
#   QUILLON_RUNTIME_ROOT    the installed folder
#   QUILLON_RUNTIME_DIRS    folders searched for DLLs, in order
#   QUILLON_OBJDUMP, QUILLON_STRIP
#   QUILLON_SIGN            packaging/windows/sign

cmake_policy(SET CMP0057 NEW)  # if(... IN_LIST ...)

function(quillon_imports file out)
  execute_process(COMMAND ${QUILLON_OBJDUMP} -p ${file} OUTPUT_VARIABLE dump COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^DLL Name: " "" name "${line}")
    list(APPEND names "${name}")
  endforeach()
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE pending "${QUILLON_RUNTIME_ROOT}/*.exe" "${QUILLON_RUNTIME_ROOT}/*.dll")
set(seen "")
while(pending)
  list(POP_FRONT pending file)
  quillon_imports("${file}" names)
  foreach(name IN LISTS names)
    string(TOLOWER "${name}" key)
    if(key IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${key}")
    foreach(dir IN LISTS QUILLON_RUNTIME_DIRS)
      if(EXISTS "${dir}/${name}")
        message(STATUS "Runtime: ${name} (${dir})")
        file(COPY "${dir}/${name}" DESTINATION "${QUILLON_RUNTIME_ROOT}")
        list(APPEND pending "${QUILLON_RUNTIME_ROOT}/${name}")
        break()
      endif()
    endforeach()
  endforeach()
endwhile()

file(GLOB_RECURSE binaries "${QUILLON_RUNTIME_ROOT}/*.exe" "${QUILLON_RUNTIME_ROOT}/*.dll")
foreach(file IN LISTS binaries)
  execute_process(COMMAND ${QUILLON_STRIP} --strip-unneeded "${file}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()

# Signed after stripping (which would break a signature), when a certificate
# is given (QUILLON_SIGN_PKCS12; packaging/windows/sign does nothing without).
foreach(program quillon.exe quillon-cli.exe)
  execute_process(COMMAND ${QUILLON_SIGN} "${QUILLON_RUNTIME_ROOT}/${program}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
