# The compound index: maintenance on append, rebuild, seeks and walks over 100,000 records.
velcon_bench(velcon_cdx_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cdx_bench.cpp DEPS velcon_xbase)
