# One static library per UI room (src/ui/<dir>), with the room's QML files as one QML module
# compiled ahead by qmlcachegen. Sources, QML files and assets are found by glob, in the room's
# feature folders too, so that a new view is just a new file. Call from the room's own CMakeLists.txt.
function(sonvyl_ui_room target uri)
    cmake_parse_arguments(ROOM "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    file(GLOB_RECURSE qml_files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.qml)
    file(GLOB assets RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/assets/*)
    # QML singletons are the files whose first line is "pragma Singleton".
    foreach(f IN LISTS qml_files)
        file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${f} first LIMIT_COUNT 1)
        if(first MATCHES "^pragma Singleton")
            set_source_files_properties(${f} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
        endif()
    endforeach()
    # A room's files sit in folders by feature, but its QML module is flat: each QML file is
    # aliased to its bare name, so the files see each other without imports and a view's URL
    # (qrc:/Sonvyl/Shell/MenuPanel.qml) does not name its folder.
    set(qml_names "")
    foreach(f IN LISTS qml_files)
        get_filename_component(name ${f} NAME)
        if(name IN_LIST qml_names)
            message(FATAL_ERROR "${target}: two QML files are named ${name}")
        endif()
        list(APPEND qml_names ${name})
        if(NOT f STREQUAL name)
            set_source_files_properties(${f} PROPERTIES QT_RESOURCE_ALIAS ${name})
        endif()
    endforeach()
    qt_add_library(${target} STATIC ${sources})
    set_target_properties(${target} PROPERTIES AUTOMOC ON)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    # The generated QML type registrations include the room's headers by bare name.
    set(header_dirs "")
    foreach(s IN LISTS sources)
        if(s MATCHES "\\.h$")
            get_filename_component(d ${s} DIRECTORY)
            list(APPEND header_dirs ${d})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES header_dirs)
    target_include_directories(${target} PRIVATE ${header_dirs})
    target_link_libraries(${target} PUBLIC ${ROOM_DEPS})
    qt_add_qml_module(${target}
        URI ${uri}
        VERSION 1.0
        QML_FILES ${qml_files}
        RESOURCES ${assets}
        NO_PLUGIN_OPTIONAL)
endfunction()
