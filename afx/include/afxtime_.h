// Times of the base layer: CTime and CTimeSpan.
#pragma once
