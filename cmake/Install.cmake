# The installed layout. Programs go to bin/, their data (tables, help pages, update package) to
# share/tallyvest/, where the programs look for it from bin/ (platform/ProgramDirectory.cpp); the
# desktop entry, MIME type, icons and AppStream metainfo go to their freedesktop places, and the
# tvx manual page to share/man/man1/. The tree is relocatable: nothing here records the prefix.
include(GNUInstallDirs)
set(TALLYVEST_DATA_DIR ${CMAKE_INSTALL_DATADIR}/tallyvest)
# The date of the release named by the project's version (the metainfo and the manual page).
set(TALLYVEST_RELEASE_DATE 2026-12-01)
set(TALLYVEST_LICENSE LicenseRef-proprietary)

install(TARGETS tvx RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET tallyvest)
    install(TARGETS tallyvest RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The data folder: the sample tables the build writes, the help pages, the update package and,
# where the build signs it, its signature.
set(tallyvest_tables)
foreach(file crvx_m.txt crvx_mm.txt crvx_r.txt crvx_rr.txt crvx_v.txt crvx_tn.txt crvx_periods.txt
        crvx_manifest.json)
    list(APPEND tallyvest_tables ${CMAKE_BINARY_DIR}/bin/${file})
endforeach()
install(FILES ${tallyvest_tables} DESTINATION ${TALLYVEST_DATA_DIR})
# The help pages the build makes from the user's guide, and the sample inventory the first start
# offers.
if(TARGET tallyvest_help)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/bin/TVXHelp DESTINATION ${TALLYVEST_DATA_DIR})
    install(FILES ${PROJECT_SOURCE_DIR}/examples/sample.tvx DESTINATION ${TALLYVEST_DATA_DIR})
endif()
if(TARGET tvxcrv_package)
    install(PROGRAMS $<TARGET_FILE:tvxcrv_package> DESTINATION ${TALLYVEST_DATA_DIR})
    install(FILES $<TARGET_FILE:tvxcrv_package>.sig DESTINATION ${TALLYVEST_DATA_DIR} OPTIONAL)
endif()

if(NOT WIN32)
    set(desktop ${PROJECT_SOURCE_DIR}/resources/desktop)
    install(FILES ${desktop}/tallyvest.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${desktop}/tallyvest-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
            RENAME tallyvest.xml)
    configure_file(${desktop}/org.tallyvest.Tallyvest.metainfo.xml.in
                   ${CMAKE_BINARY_DIR}/desktop/org.tallyvest.Tallyvest.metainfo.xml @ONLY)
    install(FILES ${CMAKE_BINARY_DIR}/desktop/org.tallyvest.Tallyvest.metainfo.xml
            DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

    # The icon: the drawing, and the usual bitmap sizes rendered from it.
    install(FILES ${desktop}/tallyvest.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
    find_program(RSVG_CONVERT rsvg-convert REQUIRED)
    set(icon_files)
    foreach(size 16 24 32 48 64 128 256)
        set(icon ${CMAKE_BINARY_DIR}/icons/${size}x${size}/tallyvest.png)
        add_custom_command(OUTPUT ${icon}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}x${size}
            COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${icon} ${desktop}/tallyvest.svg
            DEPENDS ${desktop}/tallyvest.svg VERBATIM)
        list(APPEND icon_files ${icon})
        install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
    endforeach()
    add_custom_target(tallyvest_icons ALL DEPENDS ${icon_files})

    # The manual page, written from docs/cli.md and compressed as installed manual pages are. The
    # pages it links to are installed beside the package's copyright, with the pictures they show,
    # and the manual names them there (the package's prefix is /usr); a link to any other page
    # stops the build.
    find_package(Python3 REQUIRED COMPONENTS Interpreter)
    set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/tallyvest)
    set(manual_docs updates.md journal-export.md table-format.md)
    set(manual_docs_dir /usr/${doc_dir})
    foreach(page ${manual_docs})
        install(FILES ${PROJECT_SOURCE_DIR}/docs/${page} DESTINATION ${doc_dir})
    endforeach()
    install(FILES ${PROJECT_SOURCE_DIR}/docs/journal-export-dialog.png DESTINATION ${doc_dir})
    install(FILES ${PROJECT_SOURCE_DIR}/docs/dialogs/redemption-values.png
                  ${PROJECT_SOURCE_DIR}/docs/dialogs/redemption-values-updated.png DESTINATION ${doc_dir}/dialogs)
    set(manual ${CMAKE_BINARY_DIR}/man/tvx.1)
    add_custom_command(OUTPUT ${manual} ${manual}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/docs/cli-man.py ${PROJECT_SOURCE_DIR}/docs/cli.md
                ${manual} ${PROJECT_VERSION} ${TALLYVEST_RELEASE_DATE} --docs ${manual_docs_dir} ${manual_docs}
        COMMAND gzip -9nkf ${manual}
        DEPENDS ${PROJECT_SOURCE_DIR}/docs/cli-man.py ${PROJECT_SOURCE_DIR}/docs/cli.md
        COMMENT "Writing the tvx manual page from docs/cli.md" VERBATIM)
    add_custom_target(tvx_manual ALL DEPENDS ${manual} ${manual}.gz)
    install(FILES ${manual}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    if(BUILD_TESTING)
        # The manual's SYNOPSIS holds only usage lines, and it points only to installed pages.
        add_test(NAME tvx_manual COMMAND bash ${PROJECT_SOURCE_DIR}/tests/cli/tvx_manual_test.sh
                                         ${PROJECT_SOURCE_DIR} ${manual_docs_dir} ${manual_docs})
    endif()
    # The desktop program's short page.
    set(desktop_manual ${CMAKE_BINARY_DIR}/man/tallyvest.1.gz)
    add_custom_command(OUTPUT ${desktop_manual}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
        COMMAND gzip -9nc ${desktop}/tallyvest.1 > ${desktop_manual}
        DEPENDS ${desktop}/tallyvest.1)
    add_custom_target(tallyvest_manual ALL DEPENDS ${desktop_manual})
    if(TARGET tallyvest)
        install(FILES ${desktop_manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    endif()

    # What a Debian package carries beside the programs: its copyright and change log.
    install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${doc_dir})
    configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog
        DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog VERBATIM)
    add_custom_target(tallyvest_changelog ALL DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${doc_dir})
endif()
