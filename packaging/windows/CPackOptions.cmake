# Read by CPack for each generator (CPACK_PROJECT_CONFIG_FILE).
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
  # With a certificate (QUILLON_SIGN_PKCS12, see windows/sign) makensis signs
  # the uninstaller it writes into the installer, and the installer itself.
  if(DEFINED ENV{QUILLON_SIGN_PKCS12} AND NOT "$ENV{QUILLON_SIGN_PKCS12}" STREQUAL "")
    string(APPEND CPACK_NSIS_DEFINES "\n  !uninstfinalize '\"${CPACK_QUILLON_SIGN}\" \"%1\"' = 0"
      "\n  !finalize '\"${CPACK_QUILLON_SIGN}\" \"%1\"' = 0")
  endif()
endif()
