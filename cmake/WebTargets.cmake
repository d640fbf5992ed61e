# Browser targets, from the same objects as the desktop build:
#   hotfuse       the page's program (hotfuse.js + .wasm + .data with assets and font subsets)
#   hotfuse_node  the headless runner under node, reading the host's files (simulation benches)
set(HF_WEB_FONTS "${CMAKE_BINARY_DIR}/fonts" CACHE PATH "font subsets (scripts/web/fonts.sh)")
set(web_common -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576)

target_link_options(hotfuse PRIVATE ${web_common} -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -lopenal -lidbfs.js -sFORCE_FILESYSTEM=1 -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency,ccall,HEAPF32 -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sINVOKE_RUN=1 -sEXIT_RUNTIME=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${HF_WEB_FONTS}/DejaVuSans.ttf@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  "SHELL:--preload-file ${HF_WEB_FONTS}/wqy-microhei.ttc@/usr/share/fonts/truetype/wqy/wqy-microhei.ttc")
set_target_properties(hotfuse PROPERTIES SUFFIX ".js")
target_include_directories(hotfuse PRIVATE ${CMAKE_SOURCE_DIR}/app)
set_property(TARGET hotfuse APPEND PROPERTY LINK_DEPENDS ${HF_WEB_FONTS}/DejaVuSans.ttf
  ${HF_WEB_FONTS}/wqy-microhei.ttc)

add_executable(hotfuse_node ${app_srcs})
target_compile_options(hotfuse_node PRIVATE ${HF_WARNINGS})
target_link_libraries(hotfuse_node PRIVATE hf_game)
target_include_directories(hotfuse_node PRIVATE ${CMAKE_SOURCE_DIR}/app)
target_link_options(hotfuse_node PRIVATE ${web_common} -sENVIRONMENT=node -sNODERAWFS=1 -lopenal -sEXIT_RUNTIME=1
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)  # GL is linked, never called, headless
set_target_properties(hotfuse_node PROPERTIES SUFFIX ".js")
