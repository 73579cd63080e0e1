# Warnings, warnings as errors, the sanitizer build, and the installed game.
#
#   -DGLIMBO_STRICT=ON     every warning fails the build (./test builds so)
#   -DGLIMBO_SANITIZE=ON   AddressSanitizer and UndefinedBehaviorSanitizer
#   -DGLIMBO_INSTALLED=ON  the game built to be installed (the package preset):
#                          off, it keeps everything beside the program; on,
#                          it reads its effects from where the install puts
#                          them and writes its settings into the player's
#                          data folder (glimbo_add_game's INSTALLED)
option(GLIMBO_STRICT "Treat every compiler warning as an error" OFF)
option(GLIMBO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(GLIMBO_INSTALLED "Build the game to be installed: effects from the share folder, settings in the player's data folder" OFF)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
                    -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations -Wundef -Wvla)
if(GLIMBO_STRICT)
    add_compile_options(-Werror)
endif()
if(GLIMBO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
