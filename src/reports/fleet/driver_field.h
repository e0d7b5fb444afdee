#pragma once

#include "document_print.h"

namespace fleet {

// "Chauffeur:" of a printed fleet document: the driver's code and name from the document's row.
inline reports::Expr driverCodeAndName()
{
    return [](const reports::Context& c) {
        return QVariant(QStringList{reports::docField(c, QStringLiteral("CHAUFFEUR")).toString().trimmed(),
                                    reports::docField(c, QStringLiteral("NOMCHAUFFEUR")).toString().trimmed()}
                            .join(u' ')
                            .trimmed());
    };
}

} // namespace fleet
