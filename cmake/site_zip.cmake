# Packs the site folder into one zip for a static host or a game portal,
# the same bytes from every build of the same files (packaging/sorted_zip.cmake),
# every file dated the source's time EPOCH.
#   cmake -DSITE=<site folder> -DSTAGE=<scratch folder> -DZIP=<zip> -DEPOCH=<seconds> -P site_zip.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../packaging/sorted_zip.cmake)
file(REMOVE_RECURSE ${STAGE})
file(MAKE_DIRECTORY ${STAGE})
# The copies, not the site's files, are dated: the local server's validators
# come from the site files' times.
file(GLOB names RELATIVE ${SITE} ${SITE}/*)
foreach(name ${names})
    file(COPY ${SITE}/${name} DESTINATION ${STAGE})
endforeach()
glimbo_sorted_zip(${STAGE} ${ZIP} ${EPOCH})
file(REMOVE_RECURSE ${STAGE})
