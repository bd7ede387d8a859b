# One static library per UI room (src/ui/<dir>), with the room's QML files as one QML module
# compiled ahead by qmlcachegen. Sources, QML files and assets are found by glob so that a new
# view is just a new file. Call from the room's own CMakeLists.txt.
function(sonvyl_ui_room target uri)
    cmake_parse_arguments(ROOM "" "" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(GLOB qml_files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qml)
    file(GLOB assets RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
    # QML singletons are the files whose first line is "pragma Singleton".
    foreach(f IN LISTS qml_files)
        file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${f} first LIMIT_COUNT 1)
        if(first MATCHES "^pragma Singleton")
            set_source_files_properties(${f} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
        endif()
    endforeach()
    qt_add_library(${target} STATIC ${sources})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ROOM_DEPS})
    qt_add_qml_module(${target}
        URI ${uri}
        VERSION 1.0
        QML_FILES ${qml_files}
        RESOURCES ${assets}
        NO_PLUGIN_OPTIONAL)
endfunction()
