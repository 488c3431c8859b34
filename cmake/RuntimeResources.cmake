# Assembles the runtime resource folder beside the executable: the committed content of
# resources/, the fonts from the system, and (from tools/) the generated Sounds/ and
# FlutePhotos/ and the CJK font cut to the app's texts. Generated content is produced by its
# own targets, added to this one.
set(FINGERHOLE_FONT_DEJAVU "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "")
set(FINGERHOLE_FONT_DEJAVU_BOLD "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf" CACHE FILEPATH "")
set(FINGERHOLE_FONT_CJK "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH "")
set(FINGERHOLE_CJK_FONT_FILE "${FINGERHOLE_RUNTIME_DIR}/Fonts/WenQuanYiMicroHei.ttf")

file(GLOB_RECURSE FINGERHOLE_COMMITTED_RESOURCES CONFIGURE_DEPENDS
     "${PROJECT_SOURCE_DIR}/resources/*")
set(FINGERHOLE_RESOURCES_STAMP "${CMAKE_BINARY_DIR}/resources.stamp")
add_custom_command(
    OUTPUT "${FINGERHOLE_RESOURCES_STAMP}"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${FINGERHOLE_RUNTIME_DIR}/Fonts"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${PROJECT_SOURCE_DIR}/resources" "${FINGERHOLE_RUNTIME_DIR}"
    COMMAND ${CMAKE_COMMAND} -E copy "${FINGERHOLE_FONT_DEJAVU}" "${FINGERHOLE_RUNTIME_DIR}/Fonts/DejaVuSans.ttf"
    COMMAND ${CMAKE_COMMAND} -E copy "${FINGERHOLE_FONT_DEJAVU_BOLD}" "${FINGERHOLE_RUNTIME_DIR}/Fonts/DejaVuSans-Bold.ttf"
    # The whole collection that earlier builds copied.
    COMMAND ${CMAKE_COMMAND} -E rm -f "${FINGERHOLE_RUNTIME_DIR}/Fonts/WenQuanYiMicroHei.ttc"
    COMMAND ${CMAKE_COMMAND} -E touch "${FINGERHOLE_RESOURCES_STAMP}"
    DEPENDS ${FINGERHOLE_COMMITTED_RESOURCES}
    COMMENT "Assembling runtime resources in ${FINGERHOLE_RUNTIME_DIR}")
add_custom_target(fingerhole_resources ALL DEPENDS "${FINGERHOLE_RESOURCES_STAMP}")
