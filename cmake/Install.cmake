# What `cmake --install` puts where.
#
# The program lives in libexec/tessaline, with tessaline-hack; bin/tessaline
# is a symbolic link to it there (/proc/self/exe names the real file, not
# the link). It finds its help file in the directory of its own executable:
# the file itself is data under share/tessaline, and a link beside the
# program leads to it.
# The sample pictures, the German manual page and the desktop entries go to
# their usual places under share/.
include(GNUInstallDirs)

set(tessaline_programdir ${CMAKE_INSTALL_LIBEXECDIR}/tessaline)
set(tessaline_datadir ${CMAKE_INSTALL_DATADIR}/tessaline)

# Installs the symbolic link DIR/NAME to TARGET, both directories of the
# install such as ${CMAKE_INSTALL_BINDIR}. The link is made at install time
# and is relative, so that a staged install (DESTDIR, --prefix) can be moved
# as a whole.
function(tessaline_install_link dir name target)
  install(CODE "
    set(link_dir \"${dir}\")
    set(link_target \"${target}\")
    foreach(path link_dir link_target)
      if(NOT IS_ABSOLUTE \"\${\${path}}\")
        set(\${path} \"\${CMAKE_INSTALL_PREFIX}/\${\${path}}\")
      endif()
    endforeach()
    file(RELATIVE_PATH relative \"\${link_dir}\" \"\${link_target}\")
    set(link \"\$ENV{DESTDIR}\${link_dir}/${name}\")
    message(STATUS \"Installing: \${link} -> \${relative}\")
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${link_dir}\")
    file(REMOVE \"\${link}\")
    file(CREATE_LINK \"\${relative}\" \"\${link}\" SYMBOLIC)
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES \"\${link_dir}/${name}\")
  ")
endfunction()

install(TARGETS tessaline tessaline-hack RUNTIME DESTINATION ${tessaline_programdir})
tessaline_install_link(${CMAKE_INSTALL_BINDIR} tessaline ${tessaline_programdir}/tessaline)

# The help file, under the name that the program asks for.
install(FILES ${CMAKE_SOURCE_DIR}/res/help/tessaline.hlp.txt DESTINATION ${tessaline_datadir} RENAME TESSALINE.HLP)
tessaline_install_link(${tessaline_programdir} TESSALINE.HLP ${tessaline_datadir}/TESSALINE.HLP)

# Made by the target `samples`, which is part of every full build.
install(DIRECTORY ${CMAKE_BINARY_DIR}/samples/
  DESTINATION ${tessaline_datadir}/samples
  FILES_MATCHING PATTERN "*.BMP")

install(FILES ${CMAKE_SOURCE_DIR}/res/man/tessaline.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES ${CMAKE_SOURCE_DIR}/res/man/tessaline.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${CMAKE_SOURCE_DIR}/res/desktop/tessaline.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The autostart entry for the desktop's idle timer stays with the program's
# data: a user turns it on by copying it to ~/.config/autostart.
install(FILES ${CMAKE_SOURCE_DIR}/res/desktop/tessaline-idle.desktop DESTINATION ${tessaline_datadir})

# tessaline-hack for xscreensaver (its settings read the XML file) and for
# the savers that take .desktop files from applications/screensavers.
# Its Exec names the hack where this install puts it, --prefix and DESTDIR
# taken into account when the install runs.
install(CODE "
  set(tessaline_libexecdir \"${CMAKE_INSTALL_LIBEXECDIR}\")
  if(NOT IS_ABSOLUTE \"\${tessaline_libexecdir}\")
    set(tessaline_libexecdir \"\${CMAKE_INSTALL_PREFIX}/\${tessaline_libexecdir}\")
  endif()
  set(tessaline_hack \"\${tessaline_libexecdir}/tessaline/tessaline-hack\")
  configure_file(\"${CMAKE_SOURCE_DIR}/res/desktop/tessaline-screensaver.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/tessaline-screensaver.desktop\" @ONLY)
")
install(FILES ${CMAKE_BINARY_DIR}/tessaline-screensaver.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications/screensavers
        RENAME tessaline.desktop)
install(FILES ${CMAKE_SOURCE_DIR}/res/desktop/tessaline-hack.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/xscreensaver/config)

# An install into a prefix of its own, and the program run from there in an
# X server of its own, like the end-to-end tests in tests/e2e.
find_program(XVFB_PROGRAM Xvfb)
find_program(XDOTOOL_PROGRAM xdotool)
if(TESSALINE_TESTS AND XVFB_PROGRAM AND XDOTOOL_PROGRAM)
  add_test(NAME e2e.install
    COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/with-xvfb ${CMAKE_SOURCE_DIR}/tests/e2e/install_test.sh
            ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR})
  set_tests_properties(e2e.install PROPERTIES LABELS e2e TIMEOUT 120
                       ENVIRONMENT "E2E_X_PROBE=$<TARGET_FILE:e2e_x_probe>")

  # The Debian package, built from the source tree as a fresh machine builds
  # it, checked by lintian, unpacked and run. Its build would skew the
  # tests that time the program, so it runs alone.
  find_program(DPKG_BUILDPACKAGE_PROGRAM dpkg-buildpackage)
  if(DPKG_BUILDPACKAGE_PROGRAM)
    add_test(NAME e2e.package
      COMMAND ${CMAKE_SOURCE_DIR}/tests/e2e/with-xvfb ${CMAKE_SOURCE_DIR}/tests/e2e/package_test.sh
              ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/deb)
    set_tests_properties(e2e.package PROPERTIES LABELS "e2e;package" TIMEOUT 1200 RUN_SERIAL TRUE
                         ENVIRONMENT "E2E_X_PROBE=$<TARGET_FILE:e2e_x_probe>")
  endif()
endif()
