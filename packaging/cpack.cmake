# The Debian package of the client alone. Its library dependencies come from dpkg-shlibdeps;
# the few run-time needs no library link reveals are listed by hand.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvo-client)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Orvo Client developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop client for the customers of a mobile-services reseller panel")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Orvo Client developers <client@orvo.app>")
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://orvo.app/client)
# CPack puts the summary on the Description line itself; this is the paragraph under it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Orvo Client connects to a reseller's panel server: sign in, browse the
catalogue of IMEI and server services, place orders and read their results,
follow the wallet and add funds, and manage the account.")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt finds its window-system plugins at run time, so no link names them; without them the client
# cannot open a window. The session token is kept by the desktop's Secret Service.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring")

include(CPack)
