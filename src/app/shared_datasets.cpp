// The shared datasets of the data module, declared once.
#include "dataservice.h"

namespace {
constexpr Numbering None = Numbering::None;
constexpr Numbering Table = Numbering::TableWide;
constexpr Numbering Lines = Numbering::PerHeader;
} // namespace

const std::vector<SharedDatasetDecl>& TDataservice::declarations()
{
    // name, table, where, order, numbered column, numbering, header, header column, read-only,
    // stored procedure
    static const std::vector<SharedDatasetDecl> list = {
        {"Isociete", "SOCIETE", "", "", "", None},
        {"ifacture", "CLIFACTURE", "", "nfacture", "NFACTURE", Table},
        {"ifacturedetail", "CLIFACTUREDETAIL", "nfacture=:numero", "nfacture, lg", "LG", Lines, "ifacture", "NFACTURE"},
        {"iclient", "CLIENT", "", "client", "CLIENT", Table},
        {"iarticle", "ARTICLE", "", "ARTICLE", "", None},
        {"isituationclient", "SITUATIONCLIENT", "", "", "", None, "", "", true, true},
        {"icertificat", "RETENUEALASOURCE", "", "numero", "NUMERO", Table},
        {"ifactureavoir", "CLIAVOIR", "", "nfacture", "NFACTURE", Table},
        {"Ifactureavoirdetail", "CLIAVOIRDETAIL", "nfacture=:numero", "nfacture, lg", "LG", Lines, "ifactureavoir", "NFACTURE"},
        {"idevisclient", "CLIENTDEVIS", "", "nfacture", "NFACTURE", Table},
        {"idevisclientdetail", "CLIDEVISDETAIL", "nfacture=:numero", "nfacture, lg", "LG", Lines, "idevisclient", "NFACTURE"},
        {"iencours", "ENCOURSDETAIL", "", "numero", "NUMERO", Table},
        {"iclientreg", "CLIENTREG", "", "NREGLEMENT", "NREGLEMENT", Table},
        {"iclientregdetail", "CLIENTREGDETAIL", "nreglement=:numero", "NREGLEMENT, lg", "LG", Lines, "iclientreg", "NREGLEMENT"},
        {"IFRSREG", "FRSREG", "", "NREGLEMENT", "NREGLEMENT", Table},
        {"IFRSREGDETAIL", "FRSREGDETAIL", "nreglement=:numero", "NREGLEMENT, lg", "LG", Lines, "IFRSREG", "NREGLEMENT"},
        {"ieffets", "EFFETS", "", "numero", "NUMERO", Table},
        {"ifournis", "FOURNIS", "", "fournis", "", None},
        {"iSITUATIONFRS", "SITUATIONFRS", "", "", "", None, "", "", true, true},
        {"ifrsfacture", "FRSFACTURE", "", "nfacture", "NFACTURE", Table},
        {"ifrsfacturedetail", "FRSFACTUREDETAIL", "nfacture=:numero", "nfacture, lg", "LG", Lines, "ifrsfacture", "NFACTURE"},
        {"icharge", "CHARGE", "", "charge", "", None},
        {"iproduitscharge", "PRODUIT_CHARGE", "", "code", "", None},
        {"icompte", "COMPTE", "", "compte", "", None},
        {"imvtcomptes", "MVTDESCOMPTES", "", "NUM_MVT", "NUM_MVT", Table},
        {"icarnetcheque", "CARNETCHEQUE", "compte=:compte", "numero", "NUMERO", Table},
        {"icheques", "CHEQUES", "numerocompte=:compte and numerocarnet=:numero", "", "", None},
        {"ITRANSPORT", "BONTRANSPORT", "", "numero", "NUMERO", Table},
        {"ibontransportdetail", "BONTRANPORTDETAIL", "numero=:numero", "lg", "LG", Lines, "ITRANSPORT", "NUMERO"},
        {"iiteneraire", "ITENERAIRE", "", "numero", "NUMERO", Table},
        {"itarif", "TARIF", "", "TYPETARIF", "", None},
        {"IPERSON", "PERSONNEL", "", "MATRICULE", "", None},
        {"ICAMION", "CAMION", "", "matricule", "", None},
        {"itypecamion", "TYPECAMION", "", "typecamion", "", None},
        {"IREMORQUE", "REMORQUE", "", "MATRICULE", "", None},
        {"ientretien", "ENTRETIEN", "", "numero", "NUMERO", Table},
        {"Ientretiendetail", "ENTRETIENDETAIL", "numero=:numero", "lg", "LG", Lines, "ientretien", "NUMERO"},
        {"itypeentretien", "TYPEENTRETIEN", "", "typeentretien", "", None},
        {"IdepensesCamion", "DEPENSECAMION", "numero=:numero", "numero, lg", "LG", Lines, "irapport", "NUMERO"},
        {"iarticleentretien", "PRODUIT_CHARGE", "typeentretien=:typeentretien", "code", "", None, "", "", true},
        {"Icamionprogram", "CAMIONPROGRAM", "camion=:camion", "", "", None},
        {"irapport", "RAPPORTJOURNALIER", "", "numero", "NUMERO", Table},
        {"irapportdetail", "RAPPORTDETAIL", "numero=:numero", "numero, lg", "LG", Lines, "irapport", "NUMERO"},
        {"ivisite", "VISITEMATERIEL", "", "numero", "NUMERO", Table},
        {"ivisitedetail", "VISITEMATERIELDETAIL", "numero=:numero", "numero, lg", "LG", Lines, "ivisite", "NUMERO"},
        {"iparametrecontrole", "PARAMETRESRAPPORT", "", "ordre", "", None},
        {"IBRANCHE", "BRANCHE", "", "BRANCHE", "", None},
        {"IRISQUE", "RISQUE", "", "RISQUE", "", None},
        {"Ifamillecontrat", "FAMILLECONTRAT", "", "CODE", "", None},
        {"itypecontrat", "TYPECONTRAT", "", "TYPECONTRAT", "", None},
        {"icontrat", "CONTRATABONNEMENT", "", "numero", "NUMERO", Table},
        {"Isinistre", "SINISTRE", "", "numero", "NUMERO", Table},
        {"IFEUILLE", "FEUILLECAISSE", "", "Numero", "NUMERO", Table},
        {"ifeuilledetail", "CLIFACTURE", "numerofeuille=:numero", "numquittance", "", None, "IFEUILLE"},
        {"iutilisateur", "UTILISATEUR", "", "MATRICULE", "", None},
        {"iutilisateurautorisation", "UTILISATEURAUTORISATION", "matricule=:matricule", "menu", "", None},
        {"iagenda", "AGENDA", "", "datepointage, heure", "", None},
        {"itypeagenda", "TYPEAGENDA", "", "", "", None},
        {"irepertoire", "REPERTOIRETELEPHONE", "", "", "", None},
        {"Iscandossier", "SCANDOSSIER", "", "numero", "NUMERO", Table},
        {"icloture", "CLOTURE", "", "datele", "", None},
        {"iDEVISE", "DEVISE", "", "DEVISE", "", None},
    };
    return list;
}

// The two stored procedures read as one-row datasets of their output parameters.
QString TDataservice::selectFor(const SharedDatasetDecl& decl)
{
    const QString table = QString::fromLatin1(decl.table);
    if (decl.procedure)
        return QStringLiteral("execute procedure %1 :VCLIENT, :VDATELE").arg(table);
    QString sql = QStringLiteral("select * from %1").arg(table);
    if (*decl.where)
        sql += QStringLiteral(" where ") + QString::fromLatin1(decl.where);
    if (*decl.order)
        sql += QStringLiteral(" order by ") + QString::fromLatin1(decl.order);
    return sql;
}
