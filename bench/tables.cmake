# The table framework: field writes and reads of TNbxTable in speed mode and in data-set mode.
if(TARGET velcon_tables)
  velcon_bench(velcon_tables_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tables_bench.cpp DEPS velcon_tables)
endif()
