# Installing the game: the binary among the games, the effects in the game's
# data folder, and what a desktop needs to show it (menu entry, icons,
# metainfo, manual page, licence, changelog), into the folders that the
# platform's file names; the game built for it is GLIMBO_INSTALLED's
# (cmake/build_options.cmake).
set(GLIMBO_APP_ID io.github.glimbo.Glimbo)
set(GLIMBO_ICON_SIZES 32 48 64 128 256)

# The icons, each pixel of resources/icon.txt made a block, as 16-colour
# palette PNGs.
set(GLIMBO_ICON_FILES)
foreach(size ${GLIMBO_ICON_SIZES})
    set(icon ${GLIMBO_GENERATED_DIR}/icons/${size}/${GLIMBO_APP_ID}.png)
    add_custom_command(
        OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${GLIMBO_GENERATED_DIR}/icons/${size}
        COMMAND icon_gen --icon-png ${icon} ${CMAKE_SOURCE_DIR}/resources/icon.txt ${size}
        DEPENDS icon_gen ${CMAKE_SOURCE_DIR}/resources/icon.txt
        COMMENT "Drawing the ${size} x ${size} icon")
    list(APPEND GLIMBO_ICON_FILES ${icon})
    install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual page and changelog compressed as Debian wants them, without a time
# stamp so that two builds give the same bytes.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(GLIMBO_MANUAL ${GLIMBO_GENERATED_DIR}/glimbo.6.gz)
set(GLIMBO_CHANGELOG ${GLIMBO_GENERATED_DIR}/changelog.gz)
add_custom_command(
    OUTPUT ${GLIMBO_MANUAL}
    COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/packaging/glimbo.6 > ${GLIMBO_MANUAL}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/glimbo.6
    VERBATIM)
add_custom_command(
    OUTPUT ${GLIMBO_CHANGELOG}
    COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${GLIMBO_CHANGELOG}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
    VERBATIM)
add_custom_target(glimbo_install_files ALL DEPENDS ${GLIMBO_ICON_FILES} ${GLIMBO_MANUAL} ${GLIMBO_CHANGELOG})

# The copyright file holds the licence in Debian's machine-readable form:
# LICENSE after its heading and copyright line, each line indented and
# blank lines written " .".
file(STRINGS ${CMAKE_SOURCE_DIR}/LICENSE license_lines)
list(REMOVE_AT license_lines 0)
set(GLIMBO_LICENSE_BODY "")
set(body_started FALSE)
foreach(line IN LISTS license_lines)
    if(line MATCHES "^Copyright")
        continue()
    endif()
    if(line STREQUAL "")
        if(body_started)
            string(APPEND GLIMBO_LICENSE_BODY " .\n")
        endif()
    else()
        set(body_started TRUE)
        string(APPEND GLIMBO_LICENSE_BODY " ${line}\n")
    endif()
endforeach()
string(REGEX REPLACE "\n$" "" GLIMBO_LICENSE_BODY "${GLIMBO_LICENSE_BODY}")
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright.in ${GLIMBO_GENERATED_DIR}/copyright @ONLY)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/LICENSE)

# Folders made by the install are readable by every user, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(TARGETS glimbo RUNTIME DESTINATION ${GLIMBO_INSTALL_GAMESDIR})
install(FILES ${GLIMBO_EFFECT_FILES} DESTINATION ${GLIMBO_INSTALL_DATADIR}/SOUNDS)
install(FILES packaging/${GLIMBO_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES packaging/${GLIMBO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${GLIMBO_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${GLIMBO_GENERATED_DIR}/copyright ${GLIMBO_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})
if(NOT GLIMBO_INSTALLED)
    install(CODE "message(WARNING \"This glimbo keeps its files beside itself; configure with -DGLIMBO_INSTALLED=ON for a copy to install.\")")
endif()
