// Files of the base layer: CFile, CStdioFile and CFileFind.
#pragma once
