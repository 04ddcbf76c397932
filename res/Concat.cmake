# cmake -DOUTPUT=file -DINPUTS="a|b" -P Concat.cmake: joins resource sources into one module.
string(REPLACE "|" ";" inputs "${INPUTS}")
set(text "")
foreach(input IN LISTS inputs)
    file(READ "${input}" part)
    string(APPEND text "${part}\n")
endforeach()
file(WRITE "${OUTPUT}" "${text}")
