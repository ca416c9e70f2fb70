# What kestrel.exe needs beside it on Windows: the Qt libraries it links, the
# window-system and style plugins, and the compiler's runtime libraries. The
# pictures are drawn by QSvgRenderer itself, so no image-format plugin is needed.
set(qt_libraries Qt6::Core Qt6::Gui Qt6::Network Qt6::Svg Qt6::Widgets)
set(compiler_runtime libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
set(runtime_files)
foreach(library IN LISTS qt_libraries)
    list(APPEND runtime_files $<TARGET_FILE:${library}>)
endforeach()
foreach(library IN LISTS compiler_runtime)
    list(APPEND runtime_files $<TARGET_FILE_DIR:Qt6::Core>/${library})
endforeach()
set(platform_plugin $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
set(style_plugin $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)

install(FILES ${runtime_files} DESTINATION .)
install(FILES ${platform_plugin} DESTINATION platforms)
install(FILES ${style_plugin} DESTINATION styles)

# The build's program folder runs the test suites too: they add Qt Test and
# the offscreen platform.
add_custom_target(windows_runtime ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTREL_PROGRAM_DIR}/platforms ${KESTREL_PROGRAM_DIR}/styles
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${runtime_files} $<TARGET_FILE:Qt6::Test> ${KESTREL_PROGRAM_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${platform_plugin} $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>
            ${KESTREL_PROGRAM_DIR}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${style_plugin} ${KESTREL_PROGRAM_DIR}/styles
    COMMENT "Copying the Qt and compiler run-time libraries into the program folder"
    VERBATIM)
