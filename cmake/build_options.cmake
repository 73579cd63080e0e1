# Warnings, warnings as errors, and the sanitizer build.
#
#   -DGLIMBO_STRICT=ON     every warning fails the build (./test builds so)
#   -DGLIMBO_SANITIZE=ON   AddressSanitizer and UndefinedBehaviorSanitizer
option(GLIMBO_STRICT "Treat every compiler warning as an error" OFF)
option(GLIMBO_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual -Wcast-align
                    -Wformat=2 -Wimplicit-fallthrough -Wmissing-declarations -Wundef -Wvla)
if(GLIMBO_STRICT)
    add_compile_options(-Werror)
endif()
if(GLIMBO_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()
