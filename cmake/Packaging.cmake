# The Debian package (`cmake --build build --target package`): tallyvest_<version>_amd64.deb with
# the installed layout of cmake/Install.cmake under /usr. Library dependencies come from
# dpkg-shlibdeps; the menu, MIME and icon caches are refreshed by the system's triggers, so the
# package has no maintainer scripts.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tallyvest)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tallyvest developers")
set(CPACK_PACKAGE_CONTACT "The Tallyvest developers <maintainers@tallyvest.example.org>")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "inventories of paper savings bonds, priced for a month
Tallyvest keeps inventories of paper savings bonds and prices every bond
for a chosen month from redemption-value tables: value, interest, interest
of the current year, rate, yield, next accrual month, final maturity and a
note. It prints reports, imports and exports comma-separated files and
installs newer tables. The package holds the desktop program, the
command-line tool tvx and sample tables of illustrative figures (not
official redemption values).")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The update package is a program for any system that downloads it; it lives in the data folder.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME tallyvest)
include(CPack)

# The package made, checked and unpacked into a temporary root, its programs run from there. A
# sanitizer build is never packaged (its programs need the sanitizer runtime and are not stripped).
if(BUILD_TESTING AND TARGET tallyvest AND NOT TALLYVEST_SANITIZE)
    add_test(NAME package_unpacked
             COMMAND bash ${PROJECT_SOURCE_DIR}/tests/package/package_test.sh ${CMAKE_BINARY_DIR} ${PROJECT_SOURCE_DIR})
    # COST: about the seconds it takes, so a parallel ctest starts it among the first.
    set_tests_properties(package_unpacked PROPERTIES TIMEOUT 900 COST 20)
endif()
