# Writes INPUT's bytes into OUTPUT as the body of tv::QuotewellTemplate().
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT}.tmp
"// Generated from resources/export/QuotewellTemplate.htm; edit that file instead.
#include \"interchange/QuotewellPage.h\"

namespace tv {

namespace {
const char templateBytes[] = {
    ${bytes}
};
} // namespace

std::string_view QuotewellTemplate()
{
    return std::string_view(templateBytes, sizeof templateBytes);
}

} // namespace tv
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.tmp)
