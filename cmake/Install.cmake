# What `cmake --install` puts where.
#
# The program finds its help file in the directory of its own executable, so
# both live together in libexec/tessaline; bin/tessaline is a symbolic link
# to the program there (/proc/self/exe names the real file, not the link).
# The sample pictures, the German manual page and the desktop entries go to
# their usual places under share/.
include(GNUInstallDirs)

set(tessaline_programdir ${CMAKE_INSTALL_LIBEXECDIR}/tessaline)

install(TARGETS tessaline RUNTIME DESTINATION ${tessaline_programdir})

# The help file, under the name that the program asks for.
install(FILES ${CMAKE_SOURCE_DIR}/res/help/tessaline.hlp.txt DESTINATION ${tessaline_programdir} RENAME TESSALINE.HLP)

# The link is made at install time and is relative, so that a staged
# install (DESTDIR, --prefix) can be moved as a whole.
install(CODE "
  set(tessaline_bindir \"${CMAKE_INSTALL_BINDIR}\")
  set(tessaline_programdir \"${tessaline_programdir}\")
  foreach(dir tessaline_bindir tessaline_programdir)
    if(NOT IS_ABSOLUTE \"\${\${dir}}\")
      set(\${dir} \"\${CMAKE_INSTALL_PREFIX}/\${\${dir}}\")
    endif()
  endforeach()
  file(RELATIVE_PATH tessaline_target \"\${tessaline_bindir}\" \"\${tessaline_programdir}/tessaline\")
  set(tessaline_link \"\$ENV{DESTDIR}\${tessaline_bindir}/tessaline\")
  message(STATUS \"Installing: \${tessaline_link} -> \${tessaline_target}\")
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${tessaline_bindir}\")
  file(REMOVE \"\${tessaline_link}\")
  file(CREATE_LINK \"\${tessaline_target}\" \"\${tessaline_link}\" SYMBOLIC)
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${tessaline_bindir}/tessaline\")
")

# Made by the target `samples`, which is part of every full build.
install(DIRECTORY ${CMAKE_BINARY_DIR}/samples/
  DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaline/samples
  FILES_MATCHING PATTERN "*.BMP")

install(FILES ${CMAKE_SOURCE_DIR}/res/man/tessaline.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES ${CMAKE_SOURCE_DIR}/res/man/tessaline.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${CMAKE_SOURCE_DIR}/res/desktop/tessaline.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The autostart entry for the desktop's idle timer stays with the program's
# data: a user turns it on by copying it to ~/.config/autostart.
install(FILES ${CMAKE_SOURCE_DIR}/res/desktop/tessaline-idle.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/tessaline)

# An install into a prefix of its own, and the program run from there in an
# X server of its own, like the end-to-end tests in tests/e2e.
find_program(XVFB_PROGRAM Xvfb)
find_program(XDOTOOL_PROGRAM xdotool)
if(XVFB_PROGRAM AND XDOTOOL_PROGRAM)
  add_test(NAME e2e.install
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/with-xvfb ${CMAKE_SOURCE_DIR}/tests/e2e/install_test.sh
            ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e.install PROPERTIES LABELS e2e TIMEOUT 120
                       ENVIRONMENT "E2E_X_PROBE=$<TARGET_FILE:e2e_x_probe>")
endif()
