# The compound index: maintenance on append, rebuild, seeks and walks over 100,000 records.
velcon_bench(velcon_cdx_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/cdx_bench.cpp DEPS velcon_xbase)
# The benchmark replaces the global operator new to count allocations; GCC takes the malloc/free
# inside the replacement for a mismatch.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(velcon_cdx_bench PRIVATE -Wno-mismatched-new-delete)
endif()
