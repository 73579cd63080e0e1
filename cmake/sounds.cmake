# The six effect sounds, synthesised at build time and placed beside the
# program, so that the first start moves them into SOUNDS.
add_custom_target(glimbo_sounds)
