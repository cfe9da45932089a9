# The shop connector: importing orders into a fresh demo suite and the status check over a
# large register.
if(TARGET velcon_app AND TARGET velcon_masterdata)
  velcon_bench(velcon_app_bench SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/app_bench.cpp DEPS velcon_app velcon_masterdata)
endif()
