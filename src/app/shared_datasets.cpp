// The shared datasets of the data module, declared once.
#include "columns.h"
#include "dataservice.h"
#include "dataset_names.h"

namespace {
// Short aliases keep each declaration on one or two lines.
constexpr Numbering None = Numbering::None;
constexpr Numbering Table = Numbering::TableWide;
constexpr Numbering Lines = Numbering::PerHeader;
// Tables and columns by their generated names.
constexpr const char* n(QLatin1String name) { return name.data(); }
} // namespace

// The list is built once on the first call and returned by reference, so it lives for the whole
// process.
const std::vector<SharedDatasetDecl>& TDataservice::declarations()
{
    // name, table, where, order, numbered column, numbering, header, header column, read-only,
    // stored procedure
    using namespace col;
    // Fields follow the order given above; omitted trailing fields take their defaults. Example:
    // ifacturedetail filters on "nfacture=:numero", orders by "nfacture, lg", numbers LG per
    // header with ds::ifacture as its header, and links to it through its NFACTURE column. Entries
    // with an empty numbered column use None. The two SITUATION entries are the only read-only
    // procedures. iarticleentretien is read-only but still a table. ifeuilledetail reads the
    // clifacture table filtered by feuille and names IFEUILLE as header without a header column or
    // numbering. IdepensesCamion and irapportdetail both name irapport as their header.
    // iutilisateurautorisation is filtered by :matricule, the parameter that userRights sets on
    // it.
    static const std::vector<SharedDatasetDecl> list = {
        {ds::Isociete, n(societe::table), "", "", "", None},
        {ds::ifacture, n(clifacture::table), "", "nfacture", n(clifacture::NFACTURE), Table},
        {ds::ifacturedetail, n(clifacturedetail::table), "nfacture=:numero", "nfacture, lg",
         n(clifacturedetail::LG), Lines, ds::ifacture, n(clifacturedetail::NFACTURE)},
        {ds::iclient, n(client::table), "", "client", n(client::CLIENT), Table},
        {ds::iarticle, n(article::table), "", "ARTICLE", "", None},
        {ds::isituationclient, "SITUATIONCLIENT", "", "", "", None, "", "", true, true},
        {ds::icertificat, n(retenuealasource::table), "", "numero", n(retenuealasource::NUMERO), Table},
        {ds::ifactureavoir, n(cliavoir::table), "", "nfacture", n(cliavoir::NFACTURE), Table},
        {ds::Ifactureavoirdetail, n(cliavoirdetail::table), "nfacture=:numero", "nfacture, lg",
         n(cliavoirdetail::LG), Lines, ds::ifactureavoir, n(cliavoirdetail::NFACTURE)},
        {ds::idevisclient, n(clientdevis::table), "", "nfacture", n(clientdevis::NFACTURE), Table},
        {ds::idevisclientdetail, n(clidevisdetail::table), "nfacture=:numero", "nfacture, lg",
         n(clidevisdetail::LG), Lines, ds::idevisclient, n(clidevisdetail::NFACTURE)},
        {ds::iencours, n(encoursdetail::table), "", "numero", n(encoursdetail::NUMERO), Table},
        {ds::iclientreg, n(clientreg::table), "", "NREGLEMENT", n(clientreg::NREGLEMENT), Table},
        {ds::iclientregdetail, n(clientregdetail::table), "nreglement=:numero", "NREGLEMENT, lg",
         n(clientregdetail::LG), Lines, ds::iclientreg, n(clientregdetail::NREGLEMENT)},
        {ds::IFRSREG, n(frsreg::table), "", "NREGLEMENT", n(frsreg::NREGLEMENT), Table},
        {ds::IFRSREGDETAIL, n(frsregdetail::table), "nreglement=:numero", "NREGLEMENT, lg",
         n(frsregdetail::LG), Lines, ds::IFRSREG, n(frsregdetail::NREGLEMENT)},
        {ds::ieffets, n(effets::table), "", "numero", n(effets::NUMERO), Table},
        {ds::ifournis, n(fournis::table), "", "fournis", "", None},
        {ds::iSITUATIONFRS, "SITUATIONFRS", "", "", "", None, "", "", true, true},
        {ds::ifrsfacture, n(frsfacture::table), "", "nfacture", n(frsfacture::NFACTURE), Table},
        {ds::ifrsfacturedetail, n(frsfacturedetail::table), "nfacture=:numero", "nfacture, lg",
         n(frsfacturedetail::LG), Lines, ds::ifrsfacture, n(frsfacturedetail::NFACTURE)},
        {ds::icharge, n(charge::table), "", "charge", "", None},
        {ds::iproduitscharge, n(produit_charge::table), "", "code", "", None},
        {ds::icompte, n(compte::table), "", "compte", "", None},
        {ds::imvtcomptes, n(mvtdescomptes::table), "", "NUM_MVT", n(mvtdescomptes::NUM_MVT), Table},
        {ds::icarnetcheque, n(carnetcheque::table), "compte=:compte", "numero", n(carnetcheque::NUMERO), Table},
        {ds::icheques, n(cheques::table), "numerocompte=:compte and numerocarnet=:numero", "", "", None},
        {ds::ITRANSPORT, n(bontransport::table), "", "numero", n(bontransport::NUMERO), Table},
        {ds::ibontransportdetail, n(bontranportdetail::table), "numero=:numero", "lg",
         n(bontranportdetail::LG), Lines, ds::ITRANSPORT, n(bontranportdetail::NUMERO)},
        {ds::iiteneraire, n(iteneraire::table), "", "numero", n(iteneraire::NUMERO), Table},
        {ds::itarif, n(tarif::table), "", "TYPETARIF", "", None},
        {ds::IPERSON, n(personnel::table), "", "MATRICULE", "", None},
        {ds::ICAMION, n(camion::table), "", "matricule", "", None},
        {ds::itypecamion, n(typecamion::table), "", "typecamion", "", None},
        {ds::IREMORQUE, n(remorque::table), "", "MATRICULE", "", None},
        {ds::ientretien, n(entretien::table), "", "numero", n(entretien::NUMERO), Table},
        {ds::Ientretiendetail, n(entretiendetail::table), "numero=:numero", "lg",
         n(entretiendetail::LG), Lines, ds::ientretien, n(entretiendetail::NUMERO)},
        {ds::itypeentretien, n(typeentretien::table), "", "typeentretien", "", None},
        {ds::IdepensesCamion, n(depensecamion::table), "numero=:numero", "numero, lg",
         n(depensecamion::LG), Lines, ds::irapport, n(depensecamion::NUMERO)},
        {ds::iarticleentretien, n(produit_charge::table), "typeentretien=:typeentretien", "code",
         "", None, "", "", true},
        {ds::Icamionprogram, n(camionprogram::table), "camion=:camion", "", "", None},
        {ds::irapport, n(rapportjournalier::table), "", "numero", n(rapportjournalier::NUMERO), Table},
        {ds::irapportdetail, n(rapportdetail::table), "numero=:numero", "numero, lg",
         n(rapportdetail::LG), Lines, ds::irapport, n(rapportdetail::NUMERO)},
        {ds::ivisite, n(visitemateriel::table), "", "numero", n(visitemateriel::NUMERO), Table},
        {ds::ivisitedetail, n(visitematerieldetail::table), "numero=:numero", "numero, lg",
         n(visitematerieldetail::LG), Lines, ds::ivisite, n(visitematerieldetail::NUMERO)},
        {ds::iparametrecontrole, n(parametresrapport::table), "", "ordre", "", None},
        {ds::IBRANCHE, n(branche::table), "", "BRANCHE", "", None},
        {ds::IRISQUE, n(risque::table), "", "RISQUE", "", None},
        {ds::Ifamillecontrat, n(famillecontrat::table), "", "CODE", "", None},
        {ds::itypecontrat, n(typecontrat::table), "", "TYPECONTRAT", "", None},
        {ds::icontrat, n(contratabonnement::table), "", "numero", n(contratabonnement::NUMERO), Table},
        {ds::Isinistre, n(sinistre::table), "", "numero", n(sinistre::NUMERO), Table},
        {ds::IFEUILLE, n(feuillecaisse::table), "", "Numero", n(feuillecaisse::NUMERO), Table},
        {ds::ifeuilledetail, n(clifacture::table), "numerofeuille=:numero", "numquittance", "", None, ds::IFEUILLE},
        {ds::iutilisateur, n(utilisateur::table), "", "MATRICULE", "", None},
        {ds::iutilisateurautorisation, n(utilisateurautorisation::table), "matricule=:matricule", "menu", "", None},
        {ds::iagenda, n(agenda::table), "", "datepointage, heure", n(agenda::NUMERO), Table},
        {ds::itypeagenda, n(typeagenda::table), "", "", "", None},
        {ds::irepertoire, n(repertoiretelephone::table), "", "", "", None},
        {ds::Iscandossier, n(scandossier::table), "", "numero", n(scandossier::NUMERO), Table},
        {ds::icloture, n(cloture::table), "", "datele", "", None},
        {ds::iDEVISE, n(devise::table), "", "DEVISE", "", None},
    };
    // Callers index and iterate this same vector on every call.
    return list;
}

// The two stored procedures read as one-row datasets of their output parameters.
QString TDataservice::selectFor(const SharedDatasetDecl& decl)
{
    // When procedure is set, the table field holds the procedure's name.
    const QString table = QString::fromLatin1(decl.table);
    // Every procedure gets the same two parameters, :VCLIENT and :VDATELE, and where and order are
    // ignored. Example: SITUATIONCLIENT gives "execute procedure SITUATIONCLIENT :VCLIENT,
    // :VDATELE".
    if (decl.procedure)
        return QStringLiteral("execute procedure %1 :VCLIENT, :VDATELE").arg(table);
    // Every column is selected, so the dataset's columns follow the table.
    QString sql = QStringLiteral("select * from %1").arg(table);
    // The clause text is tested by its first character, so an entry must give "" rather than a
    // null pointer; every entry above does.
    if (*decl.where)
        sql += QStringLiteral(" where ") + QString::fromLatin1(decl.where);
    // Example: ifacturedetail gives "select * from <its table> where nfacture=:numero order by
    // nfacture, lg".
    if (*decl.order)
        sql += QStringLiteral(" order by ") + QString::fromLatin1(decl.order);
    // The where clause may carry named parameters such as :numero or :compte, which the dataset
    // must be given before it opens.
    return sql;
}
