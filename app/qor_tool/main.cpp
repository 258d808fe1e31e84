#include "qor_tool.h"

#include <iostream>

int main(int argc, char** argv) { return qor_tool::RunQorTool(argc, argv, std::cout, std::cerr); }
