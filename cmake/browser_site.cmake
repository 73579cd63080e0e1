# The site folder site/: only what the page needs, ready for any static host
# (web/make_site.js): the page, glimbo.js and glimbo.wasm under names that
# change with their content, the app manifest and its icons, the service
# worker, and beside each file that compresses its gzip and brotli forms;
# then glimbo-<version>-web.zip of it.
set(GLIMBO_SITE_DIR ${CMAKE_BINARY_DIR}/site)
# The game's icon at the sizes a page and an installed app use.
set(GLIMBO_PAGE_ICONS)
foreach(size 32 192 512)
    set(icon ${CMAKE_BINARY_DIR}/page_icons/icon-${size}.png)
    glimbo_icon(${icon} --icon-png ${size})
    list(APPEND GLIMBO_PAGE_ICONS ${icon})
endforeach()

set(GLIMBO_SITE_SOURCES
    ${CMAKE_SOURCE_DIR}/web/make_site.js ${CMAKE_SOURCE_DIR}/web/minify.js ${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_SOURCE_DIR}/platform/page/storage.js
    ${CMAKE_SOURCE_DIR}/web/service_worker.js)
add_custom_command(
    OUTPUT ${GLIMBO_SITE_DIR}/index.html
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=${GLIMBO_NODE_PATH}
            ${GLIMBO_NODE} ${CMAKE_SOURCE_DIR}/web/make_site.js ${GLIMBO_SITE_DIR}
            ${CMAKE_SOURCE_DIR}/web $<TARGET_FILE_DIR:glimbo> ${CMAKE_BINARY_DIR}/page_icons
    DEPENDS glimbo ${GLIMBO_PAGE_ICONS} ${GLIMBO_SITE_SOURCES}
    COMMENT "Making the site folder")

# The site folder in one zip, ready to upload (cmake/site_zip.cmake), its
# files dated the source's time, which a new commit changes.
include(${CMAKE_SOURCE_DIR}/packaging/source_date.cmake)
set(source_date ${CMAKE_BINARY_DIR}/source_date.txt)
file(CONFIGURE OUTPUT ${source_date} CONTENT "${GLIMBO_SOURCE_DATE_EPOCH}\n")
set(GLIMBO_SITE_ZIP ${CMAKE_BINARY_DIR}/glimbo-${PROJECT_VERSION}-web.zip)
add_custom_command(
    OUTPUT ${GLIMBO_SITE_ZIP}
    COMMAND ${CMAKE_COMMAND} -DSITE=${GLIMBO_SITE_DIR} -DSTAGE=${CMAKE_BINARY_DIR}/site_zip
            -DZIP=${GLIMBO_SITE_ZIP} -DEPOCH=${GLIMBO_SOURCE_DATE_EPOCH} -P ${CMAKE_SOURCE_DIR}/cmake/site_zip.cmake
    DEPENDS ${GLIMBO_SITE_DIR}/index.html ${CMAKE_SOURCE_DIR}/cmake/site_zip.cmake
            ${CMAKE_SOURCE_DIR}/packaging/sorted_zip.cmake ${source_date}
    COMMENT "Packing the site folder into glimbo-${PROJECT_VERSION}-web.zip")
add_custom_target(glimbo_site ALL DEPENDS ${GLIMBO_SITE_DIR}/index.html ${GLIMBO_SITE_ZIP})
