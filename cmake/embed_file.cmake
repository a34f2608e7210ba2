# Writes a C++ source that holds a file's bytes as an array.
# usage: cmake -DINPUT=file -DOUTPUT=file.cpp -DNAME=symbol -DHEADER=path/of/its.h -P embed_file.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    "
       bytes "${bytes}")
file(WRITE "${OUTPUT}" "// Made by the build from ${INPUT}; not to be edited.\n"
     "#include \"${HEADER}\"\n\n"
     "const unsigned char ${NAME}[${size}] = {\n    ${bytes}\n};\n"
     "const std::size_t ${NAME}_size = ${size};\n")
