# Fill the program folder. Default data files are copied only when absent, so
# a rebuild never overwrites the user's verses; fallback fonts always follow
# the system's copy.
set(KESTREL_DEFAULT_DATA
    ${CMAKE_SOURCE_DIR}/assets/data/Kestrel.QVD
    ${CMAKE_SOURCE_DIR}/assets/data/Bible.QVD)
set(KESTREL_FALLBACK_FONTS
    /usr/share/fonts/truetype/nanum/NanumGothic.ttf
    /usr/share/fonts/truetype/nanum/NanumGothicExtraBold.ttf)

add_custom_target(program_folder ALL
    COMMAND ${CMAKE_COMMAND} -DDESTINATION=${KESTREL_PROGRAM_DIR}
            "-DDATA_FILES=${KESTREL_DEFAULT_DATA}" "-DFONT_FILES=${KESTREL_FALLBACK_FONTS}"
            -P ${CMAKE_SOURCE_DIR}/cmake/fill_program_folder.cmake
    COMMENT "Filling the program folder"
    VERBATIM)
