// The reference for the FIBEX dump: a whole process that parses an XML file into a pugixml DOM
// and exits. Exit code 0 when the file was parsed, 1 otherwise.
#include <pugixml.hpp>

int main(int argc, char** argv) {
    if (argc != 2)
        return 1;
    pugi::xml_document doc;
    return doc.load_file(argv[1]) ? 0 : 1;
}
