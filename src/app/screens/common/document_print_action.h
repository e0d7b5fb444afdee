#pragma once

// The program's side of a one-document print (document_print.h): "Visualiser" and "Imprimer" on
// the document's list and on its edit screen, over what is stored under the document's number.

#include "document_form.h"
#include "document_print.h"

class ListScreen;
class QWidget;

enum class DocumentOutput { Preview, Print };

// Reads the document and previews or prints it. A number without a row (a document not saved
// yet) is told in a message; a database failure is shown. False when nothing was shown or printed.
bool outputDocumentPrint(const reports::DocumentPrintDecl& decl, int number, DocumentOutput output, QWidget* parent);

// "Visualiser" and "Imprimer" of an edit screen, over its header's number field.
QList<DocButton> documentPrintButtons(const reports::DocumentPrintDecl& decl, const QString& numberField);
// The same two on a list, over its current row; nothing happens on an empty list.
void addDocumentPrintButtons(ListScreen& list, const reports::DocumentPrintDecl& decl, const QString& numberField);

// One declaration, both ways in: registers `talvo-admin <decl.command>`; the screens add the
// buttons above from the same declaration.
void declareDocumentPrint(const reports::DocumentPrintDecl& decl);
