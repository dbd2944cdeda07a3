# SPDX-License-Identifier: GPL-3.0-or-later
# A Debian package of the installed tree: cpack -G DEB in the build folder writes nibruler_VERSION_ARCH.deb.
set(CPACK_PACKAGE_NAME nibruler)
set(CPACK_PACKAGE_VENDOR "The Nibruler developers")
set(CPACK_PACKAGE_CONTACT "The Nibruler developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design and print practice guideline sheets for calligraphy")
set(CPACK_PACKAGE_DESCRIPTION
    "Nibruler designs and prints practice guideline sheets for calligraphers. A line set is described in "
    "nib widths (ascenders, x-height, descenders and the space to the next set); Nibruler turns them into "
    "real distances from the chosen nib, lays the line sets out on the paper with its margins, previews the "
    "page and prints guide lines, slant lines, a nib ladder and a caption. Designs are saved as .nbr files; "
    "sheets can also be made from the command line as PDF.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries the program links come from dpkg-shlibdeps; Qt's display plugins, the fonts the sheet's
# caption is set in and Qt's own translations are loaded at run time, where it cannot see them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The caption is set in Liberation Sans; fontconfig falls back to DejaVu (Greek, Cyrillic, Arabic, Hebrew),
# FreeFont (Devanagari), Droid Sans Fallback (Chinese, Japanese) and Symbola (the emoji a caption may hold,
# in outline) for a caption in another script, about 20 MB together. The Noto fonts cover more and set them
# better.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, fonts-liberation, fonts-dejavu-core, fonts-freefont-ttf, fonts-droid-fallback, fonts-symbola")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-core, fonts-noto-cjk")
include(CPack)
