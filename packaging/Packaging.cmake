# CPack: `cpack -G DEB` in a Linux build makes veldra-calculator_<version>_amd64.deb
# from the install rules; `cpack -G ZIP` in a Windows build makes
# VeldraCalculator-<version>-win32.zip or -win64.zip.
set(CPACK_PACKAGE_NAME veldra-calculator)
set(CPACK_PACKAGE_VENDOR "${VELDRA_PUBLISHER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fire danger rating calculator")
set(CPACK_PACKAGE_HOMEPAGE_URL "${VELDRA_SUPPORT_SITE_ADDRESS}")
set(CPACK_PACKAGE_CONTACT "${VELDRA_PUBLISHER} <${VELDRA_MAINTAINER_EMAIL}>")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_OUTPUT_FILE_PREFIX "${PROJECT_BINARY_DIR}/packages")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

if(WIN32)
    set(CPACK_GENERATOR ZIP)
    set(CPACK_PACKAGE_FILE_NAME "VeldraCalculator-${PROJECT_VERSION}-${VELDRA_WINDOWS_FLAVOUR}")
    # The zip opens to one folder of that name.
    set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
    set(CPACK_GENERATOR DEB)
    set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
    set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
    set(CPACK_DEBIAN_PACKAGE_SECTION utils)
    set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
    # Below the summary line above.
    set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
        "Veldra Calculator works out the fire danger rating, its colour class and
control-burning guide, and a discomfort index from five weather readings:
temperature, relative humidity, wind speed, days since rain and rainfall.
Every rating is computed in a fixed order of 80-bit extended-precision steps.

The package holds the calculator window (veldra-calculator) and veldra-rate,
which rates every row of a CSV table of readings with the same steps.")
    # The libraries come from the programs themselves; the window's Tahoma
    # stand-in from fonts-wine.
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
    set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-wine)
    set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
    # One Debian package per component: the programs (whose install rules
    # name no component) in veldra-calculator, the Python package veldra in
    # python3-veldra.
    set(CPACK_DEB_COMPONENT_INSTALL ON)
    set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME veldra-calculator)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-veldra)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SHLIBDEPS ON)
    # Built for Debian's python3 of this release (the extension's ABI tag).
    if(VELDRA_BUILD_PYTHON)
        set(major ${VELDRA_PYTHON_VERSION_MAJOR})
        math(EXPR next_minor "${VELDRA_PYTHON_VERSION_MINOR} + 1")
        set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
            "python3 (>= ${major}.${VELDRA_PYTHON_VERSION_MINOR}), python3 (<< ${major}.${next_minor}), python3-numpy")
    endif()
    set(CPACK_DEBIAN_PYTHON_PACKAGE_CONTROL_EXTRA
        ${CMAKE_CURRENT_LIST_DIR}/linux/python3-veldra/postinst
        ${CMAKE_CURRENT_LIST_DIR}/linux/python3-veldra/prerm)
    set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS "python3-pandas, python3-xarray")
    set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "python3-dask, python3-distributed, python3-netcdf4")
    # The R package veldra in r-other-veldra, as Debian names R packages
    # from outside CRAN, for Debian's R of this release (its R API).
    set(CPACK_DEBIAN_R_PACKAGE_NAME r-other-veldra)
    set(CPACK_DEBIAN_R_PACKAGE_SECTION gnu-r)
    set(CPACK_DEBIAN_R_PACKAGE_SHLIBDEPS ON)
    if(VELDRA_BUILD_R)
        set(CPACK_DEBIAN_R_PACKAGE_DEPENDS "${VELDRA_R_API}, r-cran-rcpp")
    endif()
    set(CPACK_DEBIAN_R_PACKAGE_SUGGESTS "r-cran-terra, r-cran-testthat")
    set(CPACK_DEBIAN_R_DESCRIPTION
        "The R package veldra rates vectors, data frames, tables and terra rasters of
weather readings with the same 80-bit extended-precision steps as the Veldra
Calculator window and veldra-rate: the same ratings, classes and messages.
Tables are read as veldra-rate reads them, their readings kept as the texts
in the file; rasters are rated block by block in bounded memory.")
    set(CPACK_DEBIAN_PYTHON_DESCRIPTION
        "The Python package veldra rates arrays, data frames and datasets of weather
readings with the same 80-bit extended-precision steps as the Veldra
Calculator window and veldra-rate, in C++ with the interpreter lock released.
Chunked xarray datasets are rated lazily with Dask, on the cores of one
machine or on a distributed cluster.")
endif()

include(CPack)
