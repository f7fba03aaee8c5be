# Writes OUTPUT, the script that carries the module WASM for a page opened
# from disk: its bytes in base64, as the global mdModuleBytes.
#   cmake -DWASM=merge-demo.wasm -DOUTPUT=merge-demo.wasm.js -P DiskModule.cmake
execute_process(COMMAND base64 -w0 ${WASM} OUTPUT_VARIABLE bytes RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 could not read ${WASM}")
endif()
file(WRITE ${OUTPUT} "// The module of a page opened from disk, in base64 (glue.js).\nvar mdModuleBytes = \"${bytes}\";\n")
