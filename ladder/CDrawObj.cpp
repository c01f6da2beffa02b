/*
 * Builds a primitive with the given layout rectangle and every other attribute at its default.
 */
#include "ladder/CDrawObj.h"

CDrawObj::CDrawObj(const CRect& rect) {
    SetLayoutRect(rect);
}
