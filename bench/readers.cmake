# The readers of large stored files: ini files through the options, the registry hive, ExtTX text blobs.
if(TARGET velcon_tables AND TARGET velcon_runtime)
  velcon_bench(velcon_readers_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/readers_bench.cpp
    DEPS velcon_tables velcon_runtime velcon_winapi velcon_textcontrol)
endif()
