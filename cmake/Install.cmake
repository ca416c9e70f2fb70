# Installing Kestrel as a desktop program, and its Debian package.
#
# Layout under the prefix on Linux:
#   lib/kestrel/   the program folder: executable, the game's and the sounds'
#                  libraries, sounds, fallback fonts, how-to page, the
#                  default data files and the Bible text
#   bin/kestrel    launcher that runs the program folder's executable
#   share/         desktop entry, icons, AppStream metainfo, the verse set's
#                  MIME type, copyright
# An installed program folder is not writable by its users, so the program
# keeps each user's data files in that user's data folder.
#
# Components: the default one holds everything but the fonts; "bundled_fonts"
# copies the fallback fonts; "debian" (package only) links the fonts to the
# system's font packages instead and adds the package changelog.

set(KESTREL_APP_ID org.kestrel.Kestrel)
set(KESTREL_DISPLAY_VERSION 1.00)
set(CPACK_PACKAGE_CONTACT "QVD <kestrel@qvd.invalid>")
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(desktop_assets ${CMAKE_SOURCE_DIR}/assets/desktop)
set(fallback_fonts NanumGothic.ttf NanumGothicExtraBold.ttf)
if(WIN32)
    list(APPEND fallback_fonts NanumPen.ttf DejaVuSans-Bold.ttf DejaVuSerif-Bold.ttf) # for the pictures
endif()

if(WIN32)
    # Version record, icon and manifest all come from the .rc file, so the
    # linker must not add a manifest of its own.
    target_sources(kestrel PRIVATE ${CMAKE_SOURCE_DIR}/assets/windows/kestrel.rc)
    # The resource compiler does not report the files the .rc pulls in.
    set_source_files_properties(${CMAKE_SOURCE_DIR}/assets/windows/kestrel.rc TARGET_DIRECTORY kestrel PROPERTIES OBJECT_DEPENDS
        "${CMAKE_SOURCE_DIR}/assets/windows/kestrel.manifest;${CMAKE_SOURCE_DIR}/assets/windows/kestrel.ico")
    if(MSVC)
        target_link_options(kestrel PRIVATE /MANIFEST:NO)
    endif()
    include(${CMAKE_CURRENT_LIST_DIR}/windows_runtime.cmake)
    set(program_dir .)
else()
    set(program_dir lib/kestrel)
endif()

# The program folder. Default data comes from the sources, never from the
# build's program folder, whose verses may have been edited.
install(TARGETS kestrel RUNTIME DESTINATION ${program_dir})
install(TARGETS kestrel_game LIBRARY DESTINATION ${program_dir})
if(TARGET kestrel_sound)
    install(TARGETS kestrel_sound LIBRARY DESTINATION ${program_dir})
endif()
install(FILES ${KESTREL_SOUND_PATHS} ${KESTREL_BIBLE_PATHS} DESTINATION ${program_dir})
install(FILES
    ${CMAKE_SOURCE_DIR}/assets/howto.html
    ${CMAKE_SOURCE_DIR}/assets/howto_field.png
    ${CMAKE_SOURCE_DIR}/assets/data/Kestrel.QVD
    ${CMAKE_SOURCE_DIR}/assets/data/Bible.QVD
    DESTINATION ${program_dir})
list(TRANSFORM fallback_fonts PREPEND ${KESTREL_PROGRAM_DIR}/ OUTPUT_VARIABLE built_fonts)
install(FILES ${built_fonts} DESTINATION ${program_dir} COMPONENT bundled_fonts OPTIONAL)

if(WIN32)
    return()
endif()

install(PROGRAMS ${desktop_assets}/kestrel.sh DESTINATION bin RENAME kestrel)
install(FILES ${desktop_assets}/${KESTREL_APP_ID}.desktop DESTINATION share/applications)
install(FILES ${desktop_assets}/${KESTREL_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${desktop_assets}/${KESTREL_APP_ID}.mime.xml DESTINATION share/mime/packages RENAME ${KESTREL_APP_ID}.xml)
install(FILES ${CMAKE_SOURCE_DIR}/assets/pictures/icon.png
    DESTINATION share/icons/hicolor/48x48/apps RENAME ${KESTREL_APP_ID}.png)
install(FILES ${CMAKE_SOURCE_DIR}/assets/pictures/icon.svg
    DESTINATION share/icons/hicolor/scalable/apps RENAME ${KESTREL_APP_ID}.svg)
install(FILES ${desktop_assets}/copyright DESTINATION share/doc/kestrel)

# The manual page and the package changelog are installed compressed, as
# Debian expects; -n keeps the name and time out of the gzip header.
set(package_docs ${CMAKE_BINARY_DIR}/package_docs)
configure_file(${desktop_assets}/changelog.in ${package_docs}/changelog @ONLY)
add_custom_command(OUTPUT ${package_docs}/kestrel.6.gz ${package_docs}/changelog.gz
    COMMAND gzip -9nc ${desktop_assets}/kestrel.6 > ${package_docs}/kestrel.6.gz
    COMMAND gzip -9nc ${package_docs}/changelog > ${package_docs}/changelog.gz
    DEPENDS ${desktop_assets}/kestrel.6 ${package_docs}/changelog
    COMMENT "Compressing the manual page and the changelog")
add_custom_target(package_docs ALL DEPENDS ${package_docs}/kestrel.6.gz ${package_docs}/changelog.gz)
install(FILES ${package_docs}/kestrel.6.gz DESTINATION share/man/man6)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VENDOR QVD)
set(CPACK_PACKAGE_VERSION ${KESTREL_DISPLAY_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "game for learning Bible verses by heart")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Pick one of ten verse boxes, then shoot the words of its verse one by one
as they slide across the field, before the clock runs out. The ten
verses and the verse library can be edited in the game. The interface is in
Korean.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian's games section wants the program in /usr/games; it is a learning
# program as much as a game, so it goes to education with the launcher in bin.
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-nanum, fonts-nanum-extra, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_CMAKE_PROJECTS
    "${CMAKE_BINARY_DIR};Kestrel;Unspecified;/"
    "${CMAKE_BINARY_DIR};Kestrel;debian;/")

# The package's fonts are links into the font packages it depends on.
set(fonts_from_program_dir ../../share/fonts/truetype/nanum)
foreach(font IN LISTS fallback_fonts)
    install(CODE "file(CREATE_LINK ${fonts_from_program_dir}/${font}
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${program_dir}/${font}\" SYMBOLIC)"
        COMPONENT debian EXCLUDE_FROM_ALL)
endforeach()
install(FILES ${package_docs}/changelog.gz DESTINATION share/doc/kestrel COMPONENT debian EXCLUDE_FROM_ALL)

include(CPack)
