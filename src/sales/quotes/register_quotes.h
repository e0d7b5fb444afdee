#pragma once

// TFrmclientdevis, the quotes' list.
void registerQuoteScreens();
