# The xBase engine: appends, full scans, filter queries and reopening of a 100,000-record table.
if(TARGET velcon_xbase)
  velcon_bench(velcon_xbase_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/xbase_bench.cpp DEPS velcon_xbase)
endif()
