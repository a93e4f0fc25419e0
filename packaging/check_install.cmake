# Installs the build into a scratch prefix and checks that exactly the client, its desktop entry,
# its metainfo, its icons, its manual page, its copyright and its changelog arrive, and that each
# fixed-size icon has the size its folder names.
# Run as: cmake -DBUILD_DIR= -DPREFIX= -DBINDIR= -DDATADIR= -DMANDIR= -DAPP_ID= -DICON_SIZES=
#               -DSOURCE_DIR= -P
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(expected
    ${BINDIR}/orvo-client
    ${DATADIR}/applications/${APP_ID}.desktop
    ${DATADIR}/metainfo/${APP_ID}.metainfo.xml
    ${DATADIR}/icons/hicolor/scalable/apps/${APP_ID}.svg
    ${DATADIR}/doc/orvo-client/copyright
    ${DATADIR}/doc/orvo-client/changelog.gz
    ${MANDIR}/man1/orvo-client.1.gz)
foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected ${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
list(SORT expected)

file(GLOB_RECURSE found LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT found)
if(NOT found STREQUAL expected)
    set(extra ${found})
    list(REMOVE_ITEM extra ${expected})
    set(missing ${expected})
    list(REMOVE_ITEM missing ${found})
    message(FATAL_ERROR "installed files differ\n  unexpected: ${extra}\n  missing: ${missing}")
endif()

# A PNG's width and height are the big-endian words at bytes 16 and 20 of its header.
foreach(size IN LISTS ICON_SIZES)
    set(png ${PREFIX}/${DATADIR}/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
    file(READ ${png} header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING ${header} 0 8 width_hex)
    string(SUBSTRING ${header} 8 8 height_hex)
    math(EXPR width "0x${width_hex}")
    math(EXPR height "0x${height_hex}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${png} is ${width}x${height}, not ${size}x${size}")
    endif()
endforeach()

# The names the desktop matches on must agree: the entry's icon, the metainfo's id and launchable,
# and the window class, which Qt takes from the application name the client gives itself.
file(STRINGS ${SOURCE_DIR}/${APP_ID}.desktop icon_line REGEX "^Icon=")
file(STRINGS ${SOURCE_DIR}/${APP_ID}.desktop wm_class_line REGEX "^StartupWMClass=")
file(STRINGS ${SOURCE_DIR}/${APP_ID}.desktop exec_line REGEX "^Exec=")
file(READ ${SOURCE_DIR}/${APP_ID}.metainfo.xml metainfo)
if(NOT icon_line STREQUAL "Icon=${APP_ID}")
    message(FATAL_ERROR "desktop entry names icon '${icon_line}', expected ${APP_ID}")
endif()
if(NOT wm_class_line STREQUAL "StartupWMClass=orvo-client" OR NOT exec_line STREQUAL "Exec=orvo-client")
    message(FATAL_ERROR "desktop entry: '${exec_line}', '${wm_class_line}' do not name orvo-client")
endif()
if(NOT metainfo MATCHES "<id>${APP_ID}</id>"
   OR NOT metainfo MATCHES "<launchable type=\"desktop-id\">${APP_ID}.desktop</launchable>")
    message(FATAL_ERROR "metainfo id or launchable is not ${APP_ID}")
endif()
file(REMOVE_RECURSE ${PREFIX})
