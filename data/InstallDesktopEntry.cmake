# Runs at install time: writes the desktop entry with the program's installed path in Exec.
set(program "${CMAKE_INSTALL_PREFIX}/${SONVYL_BINDIR}/sonvyl")
if(program MATCHES "[] \t\"'\\<>~|&;$*?#()`[]")
    # Inside quotes ", `, $ and \ take a backslash; a string value then doubles every backslash.
    string(REGEX REPLACE "([\"`$\\])" "\\\\\\1" program "${program}")
    string(REPLACE "\\" "\\\\" program "${program}")
    set(program "\"${program}\"")
endif()
string(REPLACE "%" "%%" SONVYL_EXEC "${program}")
configure_file("${SONVYL_DESKTOP_IN}" "${SONVYL_DESKTOP_OUT}" @ONLY)
file(INSTALL "${SONVYL_DESKTOP_OUT}" DESTINATION "${CMAKE_INSTALL_PREFIX}/${SONVYL_DATADIR}/applications")
