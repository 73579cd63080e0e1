# Copies each effect sound FROM/<name>.wav into TO, unless TO or TO/SOUNDS
# already holds a file of that name (the game moves them into SOUNDS).
foreach(name ${NAMES})
    if(NOT EXISTS ${TO}/${name}.wav AND NOT EXISTS ${TO}/SOUNDS/${name}.wav)
        file(COPY ${FROM}/${name}.wav DESTINATION ${TO})
    endif()
endforeach()
