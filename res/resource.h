// Resource identifiers of Orvale71U.dll.
#pragma once

#define IDS_ORVALE_LIBRARY_NAME 0xEF00
#define IDS_ORVALE_RESOURCE_PROBE 0xEF01
#define IDS_ORVALE_LIBRARY_ONLY 0xEF20
