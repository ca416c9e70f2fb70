# Sets KESTREL_QT_WINDOWS, the Qt 6.4.2 prefix built for x86_64-w64-mingw32,
# from the first of:
#   KESTREL_QT_WINDOWS given as a CMake variable or in the environment;
#   the shared archive ../shared/toolchains/qt-6.4.2-mingw-x86_64.tar.xz beside
#   the source tree, unpacked once into ${XDG_CACHE_HOME:-~/.cache}/kestrel/
#   (again when the archive is newer than what was unpacked).
# Nothing is ever downloaded.
set(qt_archive_name qt-6.4.2-mingw-x86_64.tar.xz)
set(qt_folder_name qt-6.4.2-mingw) # the archive's top folder

if(NOT KESTREL_QT_WINDOWS AND DEFINED ENV{KESTREL_QT_WINDOWS})
    set(KESTREL_QT_WINDOWS $ENV{KESTREL_QT_WINDOWS})
endif()
if(KESTREL_QT_WINDOWS)
    if(NOT EXISTS ${KESTREL_QT_WINDOWS}/lib/cmake/Qt6/Qt6Config.cmake)
        message(FATAL_ERROR "KESTREL_QT_WINDOWS is ${KESTREL_QT_WINDOWS}, which is not a Qt prefix "
                            "(it has no lib/cmake/Qt6/Qt6Config.cmake).")
    endif()
    return()
endif()

get_filename_component(qt_archive ${CMAKE_CURRENT_LIST_DIR}/../../shared/toolchains/${qt_archive_name} ABSOLUTE)
if(DEFINED ENV{XDG_CACHE_HOME} AND IS_ABSOLUTE "$ENV{XDG_CACHE_HOME}")
    set(qt_cache $ENV{XDG_CACHE_HOME}/kestrel)
else()
    set(qt_cache $ENV{HOME}/.cache/kestrel)
endif()
set(KESTREL_QT_WINDOWS ${qt_cache}/${qt_folder_name})
set(qt_stamp ${KESTREL_QT_WINDOWS}/.unpacked)

if(NOT EXISTS ${qt_archive})
    if(EXISTS ${qt_stamp})
        return() # unpacked before; the archive has gone since
    endif()
    message(FATAL_ERROR "Qt for Windows is missing. Either set KESTREL_QT_WINDOWS to a Qt 6.4.2 prefix "
                        "built for x86_64-w64-mingw32, or put ${qt_archive_name} at ${qt_archive} "
                        "(the shared toolchains folder; its build-qt-mingw.sh makes one in about an hour).")
endif()

if(NOT EXISTS ${qt_stamp} OR ${qt_archive} IS_NEWER_THAN ${qt_stamp})
    file(MAKE_DIRECTORY ${qt_cache})
    file(LOCK ${qt_cache}/.lock GUARD FILE TIMEOUT 600)
    if(NOT EXISTS ${qt_stamp} OR ${qt_archive} IS_NEWER_THAN ${qt_stamp})
        message(STATUS "Unpacking ${qt_archive} into ${qt_cache}")
        set(unpack ${qt_cache}/.unpacking)
        file(REMOVE_RECURSE ${unpack} ${KESTREL_QT_WINDOWS})
        file(ARCHIVE_EXTRACT INPUT ${qt_archive} DESTINATION ${unpack})
        if(NOT EXISTS ${unpack}/${qt_folder_name}/lib/cmake/Qt6/Qt6Config.cmake)
            message(FATAL_ERROR "${qt_archive} holds no ${qt_folder_name}/ Qt prefix.")
        endif()
        file(RENAME ${unpack}/${qt_folder_name} ${KESTREL_QT_WINDOWS})
        file(REMOVE_RECURSE ${unpack})
        file(TOUCH ${qt_stamp})
    endif()
    file(LOCK ${qt_cache}/.lock RELEASE)
endif()
