/*
 * Both are defaulted here, so a new template starts with an empty key and text.
 */
#include "model/VelmoraTemplate.h"

CVelmoraTemplate::CVelmoraTemplate() = default;

CVelmoraTemplate::~CVelmoraTemplate() = default;
