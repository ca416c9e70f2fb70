# What kestrel.exe needs beside it on Windows: the Qt libraries it links, the
# window-system and style plugins, Qt's Korean texts, and the compiler's
# runtime libraries. The pictures are drawn by QSvgRenderer itself, so no
# image-format plugin is needed.
set(qt_libraries Qt6::Core Qt6::Gui Qt6::Network Qt6::HttpServer Qt6::WebSockets Qt6::Svg Qt6::Widgets)
set(compiler_runtime libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll)
set(runtime_files)
foreach(library IN LISTS qt_libraries)
    list(APPEND runtime_files $<TARGET_FILE:${library}>)
endforeach()
foreach(library IN LISTS compiler_runtime)
    list(APPEND runtime_files $<TARGET_FILE_DIR:Qt6::Core>/${library})
endforeach()
# This Qt has no translations: Qt's own texts in Korean come from Debian's
# qt6-translations-l10n, made for the same Qt version, and are read from
# translations/ beside the executable.
set(qt_korean /usr/share/qt6/translations/qtbase_ko.qm)
if(NOT EXISTS ${qt_korean})
    message(FATAL_ERROR "${qt_korean} is missing: install Debian's qt6-translations-l10n")
endif()
set(platform_plugin $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>)
set(style_plugin $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin>)

install(FILES ${runtime_files} DESTINATION .)
install(FILES ${platform_plugin} DESTINATION platforms)
install(FILES ${style_plugin} DESTINATION styles)
install(FILES ${qt_korean} DESTINATION translations)

# The build's program folder runs the test suites too: they add Qt Test and
# the offscreen platform.
add_custom_target(windows_runtime ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${KESTREL_PROGRAM_DIR}/platforms ${KESTREL_PROGRAM_DIR}/styles
            ${KESTREL_PROGRAM_DIR}/translations
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${runtime_files} $<TARGET_FILE:Qt6::Test> ${KESTREL_PROGRAM_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${platform_plugin} $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>
            ${KESTREL_PROGRAM_DIR}/platforms
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${style_plugin} ${KESTREL_PROGRAM_DIR}/styles
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${qt_korean} ${KESTREL_PROGRAM_DIR}/translations
    COMMENT "Copying the Qt and compiler run-time libraries and Qt's Korean texts into the program folder"
    VERBATIM)
