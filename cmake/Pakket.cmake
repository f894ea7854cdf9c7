# The Debian package: `cmake --build <build> --target package` (or scripts/package.sh) makes
# vaxito_<version>_<arch>.deb from what `cmake --install` puts in place. Its dependencies come
# from the libraries the programs link (dpkg-shlibdeps), plus what is loaded at run time and so
# invisible to it: Qt's platform plugins and the fonts the window and the print-outs use.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vaxito)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Vaxito ontwikkelaars")
set(CPACK_PACKAGE_CONTACT "Vaxito ontwikkelaars <ontwikkelaars@vaxito.example>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation")
# Qt's own Dutch texts (message-box buttons, file dialogs); without them those stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dutch VAT returns and ICP statements for 2021")
# The long description; CPack puts the summary above it as the synopsis line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Prepares, checks, prints and submits the Dutch VAT return (boxes 1a to 5g),
the supplementary VAT return and the ICP statement for tax year 2021: one
declaration file per client, every derived box, payment reference and
deadline computed, plausibility warnings, checks of customers' VAT numbers
(also with VIES), the ICP import from the bookkeeping, print-outs as PDF,
RTF or text, and XBRL submission files validated before they leave the
program.
.
The package holds the window (vaxito) and the command line (vaxito-cli).")
include(CPack)
