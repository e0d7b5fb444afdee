// The shared datasets of the data module, declared once.
#include "dataservice.h"
#include "dataset_names.h"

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
        {ds::Isociete, "SOCIETE", "", "", "", None},
        {ds::ifacture, "CLIFACTURE", "", "nfacture", "NFACTURE", Table},
        {ds::ifacturedetail, "CLIFACTUREDETAIL", "nfacture=:numero", "nfacture, lg", "LG", Lines, ds::ifacture, "NFACTURE"},
        {ds::iclient, "CLIENT", "", "client", "CLIENT", Table},
        {ds::iarticle, "ARTICLE", "", "ARTICLE", "", None},
        {ds::isituationclient, "SITUATIONCLIENT", "", "", "", None, "", "", true, true},
        {ds::icertificat, "RETENUEALASOURCE", "", "numero", "NUMERO", Table},
        {ds::ifactureavoir, "CLIAVOIR", "", "nfacture", "NFACTURE", Table},
        {ds::Ifactureavoirdetail, "CLIAVOIRDETAIL", "nfacture=:numero", "nfacture, lg", "LG", Lines, ds::ifactureavoir, "NFACTURE"},
        {ds::idevisclient, "CLIENTDEVIS", "", "nfacture", "NFACTURE", Table},
        {ds::idevisclientdetail, "CLIDEVISDETAIL", "nfacture=:numero", "nfacture, lg", "LG", Lines, ds::idevisclient, "NFACTURE"},
        {ds::iencours, "ENCOURSDETAIL", "", "numero", "NUMERO", Table},
        {ds::iclientreg, "CLIENTREG", "", "NREGLEMENT", "NREGLEMENT", Table},
        {ds::iclientregdetail, "CLIENTREGDETAIL", "nreglement=:numero", "NREGLEMENT, lg", "LG", Lines, ds::iclientreg, "NREGLEMENT"},
        {ds::IFRSREG, "FRSREG", "", "NREGLEMENT", "NREGLEMENT", Table},
        {ds::IFRSREGDETAIL, "FRSREGDETAIL", "nreglement=:numero", "NREGLEMENT, lg", "LG", Lines, ds::IFRSREG, "NREGLEMENT"},
        {ds::ieffets, "EFFETS", "", "numero", "NUMERO", Table},
        {ds::ifournis, "FOURNIS", "", "fournis", "", None},
        {ds::iSITUATIONFRS, "SITUATIONFRS", "", "", "", None, "", "", true, true},
        {ds::ifrsfacture, "FRSFACTURE", "", "nfacture", "NFACTURE", Table},
        {ds::ifrsfacturedetail, "FRSFACTUREDETAIL", "nfacture=:numero", "nfacture, lg", "LG", Lines, ds::ifrsfacture, "NFACTURE"},
        {ds::icharge, "CHARGE", "", "charge", "", None},
        {ds::iproduitscharge, "PRODUIT_CHARGE", "", "code", "", None},
        {ds::icompte, "COMPTE", "", "compte", "", None},
        {ds::imvtcomptes, "MVTDESCOMPTES", "", "NUM_MVT", "NUM_MVT", Table},
        {ds::icarnetcheque, "CARNETCHEQUE", "compte=:compte", "numero", "NUMERO", Table},
        {ds::icheques, "CHEQUES", "numerocompte=:compte and numerocarnet=:numero", "", "", None},
        {ds::ITRANSPORT, "BONTRANSPORT", "", "numero", "NUMERO", Table},
        {ds::ibontransportdetail, "BONTRANPORTDETAIL", "numero=:numero", "lg", "LG", Lines, ds::ITRANSPORT, "NUMERO"},
        {ds::iiteneraire, "ITENERAIRE", "", "numero", "NUMERO", Table},
        {ds::itarif, "TARIF", "", "TYPETARIF", "", None},
        {ds::IPERSON, "PERSONNEL", "", "MATRICULE", "", None},
        {ds::ICAMION, "CAMION", "", "matricule", "", None},
        {ds::itypecamion, "TYPECAMION", "", "typecamion", "", None},
        {ds::IREMORQUE, "REMORQUE", "", "MATRICULE", "", None},
        {ds::ientretien, "ENTRETIEN", "", "numero", "NUMERO", Table},
        {ds::Ientretiendetail, "ENTRETIENDETAIL", "numero=:numero", "lg", "LG", Lines, ds::ientretien, "NUMERO"},
        {ds::itypeentretien, "TYPEENTRETIEN", "", "typeentretien", "", None},
        {ds::IdepensesCamion, "DEPENSECAMION", "numero=:numero", "numero, lg", "LG", Lines, ds::irapport, "NUMERO"},
        {ds::iarticleentretien, "PRODUIT_CHARGE", "typeentretien=:typeentretien", "code", "", None, "", "", true},
        {ds::Icamionprogram, "CAMIONPROGRAM", "camion=:camion", "", "", None},
        {ds::irapport, "RAPPORTJOURNALIER", "", "numero", "NUMERO", Table},
        {ds::irapportdetail, "RAPPORTDETAIL", "numero=:numero", "numero, lg", "LG", Lines, ds::irapport, "NUMERO"},
        {ds::ivisite, "VISITEMATERIEL", "", "numero", "NUMERO", Table},
        {ds::ivisitedetail, "VISITEMATERIELDETAIL", "numero=:numero", "numero, lg", "LG", Lines, ds::ivisite, "NUMERO"},
        {ds::iparametrecontrole, "PARAMETRESRAPPORT", "", "ordre", "", None},
        {ds::IBRANCHE, "BRANCHE", "", "BRANCHE", "", None},
        {ds::IRISQUE, "RISQUE", "", "RISQUE", "", None},
        {ds::Ifamillecontrat, "FAMILLECONTRAT", "", "CODE", "", None},
        {ds::itypecontrat, "TYPECONTRAT", "", "TYPECONTRAT", "", None},
        {ds::icontrat, "CONTRATABONNEMENT", "", "numero", "NUMERO", Table},
        {ds::Isinistre, "SINISTRE", "", "numero", "NUMERO", Table},
        {ds::IFEUILLE, "FEUILLECAISSE", "", "Numero", "NUMERO", Table},
        {ds::ifeuilledetail, "CLIFACTURE", "numerofeuille=:numero", "numquittance", "", None, ds::IFEUILLE},
        {ds::iutilisateur, "UTILISATEUR", "", "MATRICULE", "", None},
        {ds::iutilisateurautorisation, "UTILISATEURAUTORISATION", "matricule=:matricule", "menu", "", None},
        {ds::iagenda, "AGENDA", "", "datepointage, heure", "", None},
        {ds::itypeagenda, "TYPEAGENDA", "", "", "", None},
        {ds::irepertoire, "REPERTOIRETELEPHONE", "", "", "", None},
        {ds::Iscandossier, "SCANDOSSIER", "", "numero", "NUMERO", Table},
        {ds::icloture, "CLOTURE", "", "datele", "", None},
        {ds::iDEVISE, "DEVISE", "", "DEVISE", "", None},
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
