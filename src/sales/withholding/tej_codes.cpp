/*
 * Holds the two fixed code lists the withholding declaration checks against: the operation codes
 * with their descriptions, and the two-letter country codes accepted for a foreign beneficiary.
 * Each list is built once, on first use, as a function-local static, so every caller shares one
 * copy for the life of the program. The declaration checks an entry's operation with
 * isTejOperation and its country with isTejCountry. The operation choice list in the withholding
 * rules is built from tejOperations in the same order.
 */
#include "tej_codes.h"

namespace withholding {

// Returns a reference to a static list that is initialised on the first call, which C++ makes
// thread-safe for function-local statics; later calls only return it. Every code in the list is
// unique, and the numbering has gaps: there is no RS3_000002, RS6_000004 or RS10 entry, so those
// codes are refused as operations. The list's order is the order operationChoices presents.
const QList<TejOperation>& tejOperations()
{
    // The operation codes of the declaration's schema, with the administration's own descriptions.
    static const QList<TejOperation> operations = {
        {QStringLiteral("RS1_000001"),
         QStringLiteral("Loyers d'hôtels servis aux personnes morales et aux personnes physiques soumises à l'impôt sur le revenu selon le régime réel")},
        {QStringLiteral("RS1_000002"),
         QStringLiteral("Loyers servis à des résidents établis")},
        {QStringLiteral("RS2_000001"),
         QStringLiteral("Honoraires servis aux BNC forfait d'assiette, commissions, courtages, rémunérations des activités non commerciales qu'elle qu'en soit l'appellation servis à des résidents établis.")},
        {QStringLiteral("RS2_000002"),
         QStringLiteral("Honoraires servis aux BNC régime réel résidents établis.")},
        {QStringLiteral("RS2_000003"),
         QStringLiteral("Rémunérations en contrepartie de la performance.")},
        {QStringLiteral("RS2_000004"),
         QStringLiteral("Rémunérations servies aux artistes, aux créateurs soumis à l'impôt sur le revenu selon le régime réel et aux personnes morales au titre de la production, la diffusion et la présentation des œuvres théâtrales, scénique, musicale, littéraire et plastiques et cinématographique, et au titre des rémunérations servies aux titulaires des droits d'auteur et des droits voisins dans le cadre de la gestion collective des droits de la propriété littéraire et artistique")},
        {QStringLiteral("RS3_000001"),
         QStringLiteral("Revenus de capitaux mobiliers (autres que les dépôts en devise ou en dinars convertible) servis aux résidents soumi à l'impots (IS ou IRPP).")},
        {QStringLiteral("RS3_000003"),
         QStringLiteral("Revenus de capitaux mobiliers (autres que les dépôts en devise ou en dinars convertible) servis aux non résidents autres que banques")},
        {QStringLiteral("RS3_000004"),
         QStringLiteral("Revenus de capitaux mobiliers servis aux banques non établit")},
        {QStringLiteral("RS3_000005"),
         QStringLiteral("Revenus de capitaux mobiliers servis aux non établit (autres que les banques) et résidents dans un Etat ou un territoire dont le régime fiscal est privilégié")},
        {QStringLiteral("RS4_000001"),
         QStringLiteral("Revenus de valeurs mobilières(cession d'actions, parts sociales et parts des fonds) servis à des personnes morales non résidentes non établis.")},
        {QStringLiteral("RS4_000002"),
         QStringLiteral("Revenus de valeurs mobilières(cession d'actions, parts sociales et parts des fonds) servis à des personnes physiques non résidentes non établis.")},
        {QStringLiteral("RS5_000001"),
         QStringLiteral("Dividendes servies à des personnes physiques résidentes")},
        {QStringLiteral("RS5_000002"),
         QStringLiteral("Dividendes servis à des personnes physiques et personnes morales non résidentes.")},
        {QStringLiteral("RS5_000003"),
         QStringLiteral("Dividendes servis à des personnes physiques et personnes morales résidentes dans un Etat ou un territoire dont le régime fiscal est privilégié")},
        {QStringLiteral("RS6_000001"),
         QStringLiteral("Cession de fonds de commerce par les personnes morales et les personnes physiques résidentes")},
        {QStringLiteral("RS6_000002"),
         QStringLiteral("Cession d'immeubles et des droits sociaux dans les sociétés immobilières par les personnes morales et les personnes physiques résidentes")},
        {QStringLiteral("RS6_000003"),
         QStringLiteral("Cession d'immeubles et des droits sociaux dans les sociétés immobilières par les personnes physiques non residentes")},
        {QStringLiteral("RS6_000005"),
         QStringLiteral("Cession d'immeubles et des droits sociaux dans les sociétés immobilières par les personnes morales non résidentes et non établies en Tunisie.")},
        {QStringLiteral("RS7_000001"),
         QStringLiteral("Montants égaux ou supérieurs à 1.000 D y compris la TVA au titre des acquisitions des marchandises, matériel équipements et de services, auprés des personnes physiques et des peronnes morales soumis à l'IS au taux autres que 15% et 10%")},
        {QStringLiteral("RS7_000002"),
         QStringLiteral("Montants égaux ou supérieurs à 1.000 D y compris la TVA au titre des acquisitions des marchandises, matériel équipements et de services, auprés des personnes physiques et des peronnes morales soumis à l'IS au taux de 15%")},
        {QStringLiteral("RS7_000003"),
         QStringLiteral("Montants égaux ou supérieurs à 1.000 D y compris la TVA au titre des acquisitions des marchandises, matériel équipements et de servicesauprés des personnes physiques bénéfiçiant de la déduction de 2/3 et des peronnes morales soumois à l'IS au taux de 10%")},
        {QStringLiteral("RS7_000004"),
         QStringLiteral("Le montant de la commission revenant aux distributeurs agréés des opérateurs de réseaux des télécommunications(personne physique).")},
        {QStringLiteral("RS7_000005"),
         QStringLiteral("Le montant de la commission revenant aux distributeurs agréés des opérateurs de réseaux des télécommunications( personne morale).")},
        {QStringLiteral("RS8_000001"),
         QStringLiteral("Rémunérations et primes servies aux membres des conseils, des directoires et des comités des sociétés anonymes payes aux résidents.")},
        {QStringLiteral("RS8_000002"),
         QStringLiteral("Rémunérations et primes servies aux membres des conseils, des directoires et des comités des sociétés anonymes payes aux non résidents.")},
        {QStringLiteral("RS8_000003"),
         QStringLiteral("Rémunérations et primes servies aux membres des conseils, des directoires et des comités des sociétés anonymes payes aux résidents dans ans un Etat ou un territoire dont le régime fiscal est privilégié")},
        {QStringLiteral("RS9_000001"),
         QStringLiteral("Rémunérations servies à des non-résidents non établis en Tunisie.")},
        {QStringLiteral("RS9_000002"),
         QStringLiteral("Redevances (Rémunérations servies à des non-résidents non établis en Tunisie.)")},
        {QStringLiteral("RS9_000003"),
         QStringLiteral("Rémunérations payées aux nresidents dans un Etat ou un territoire dont le régime fiscal est privilégié")},
        {QStringLiteral("RS9_000004"),
         QStringLiteral("Rémunérations payées aux non-résidents et établis en Tunisie pour une période n'excédant pas 6 mois au titre : des travaux de construction")},
        {QStringLiteral("RS9_000005"),
         QStringLiteral("Rémunérations payées aux non-résidents et établis en Tunisie pour une période n'excédant pas 6 mois au titre : des opérations de montage")},
        {QStringLiteral("RS9_000006"),
         QStringLiteral("Rémunérations payées aux non-résidents et établis en Tunisie pour une période n'excédant pas 6 mois au titre : des autres services")},
        {QStringLiteral("RS9_000007"),
         QStringLiteral("Les rémunérations payées aux non résidents établis en Tunisie qui ne procèdent pas au dépôt de la déclaration d'existence autre qu'établissement stable d'une spersonne physique ou morale residente dans un Etat ou un territoire dont le régime fiscal est privilégié")},
        {QStringLiteral("RS9_000008"),
         QStringLiteral("Les rémunérations payées aux non résidents établis en Tunisie et residents dans un Etat ou un territoire dont le régime fiscal est privilégié qui ne procèdent pas au dépôt de la déclaration d'existence")},
        {QStringLiteral("RS11_000001"),
         QStringLiteral("Jeux de pari et loterie autres que les paris mutuels sur les courses de chevaux et des concours de pronostics sportifs et les gains en nature des jeux de pari, de hasard et de loterie.")},
    };
    // The same object is returned on every call, so its address and order stay stable for callers
    // that keep the reference.
    return operations;
}

// A linear scan with an exact, case-sensitive comparison: "RS7_000001" is accepted, while
// "rs7_000001", a code with surrounding blanks, or an absent code such as "RS3_000002" is refused.
// An empty code is refused as well, because no listed code is empty. tejProblems reports an empty
// code as missing before it calls here.
bool isTejOperation(const QString& code)
{
    for (const TejOperation& o : tejOperations())
        if (o.code == code)
            return true;
    return false;
}

// Answers whether code is one of the pairs packed in the string below. The comparison is exact and
// case-sensitive, so a lowercase code is refused; tejEntries upper-cases the country before it
// reaches here.
bool isTejCountry(const QString& code)
{
    // The two-letter codes the schema accepts; Tunisia is not among them.
    static const QString codes = QStringLiteral(
        "AFAXALDZASADAOAIAQAGARAMAWAUATAZBSBHBDBBBYBEBZBJBMBTBOBQBABWBVBRIOBNBGBFBIKHCMCACVKYCFTDCLCNCXCC"
        "COKMCGCDCKCRCIHRCUCWCYCZDKDJDMDOECEGSVGQEREEETFKFOFJFIFRGFPFTFGAGMGEDEGHGIGRGLGDGPGUGTGGGNGWGYHT"
        "HMVAHNHKHUISINIDIRIQIEIMILITJMJPJEJOKZKEKIKPKRKWKGLALVLBLSLRLYLILTLUMOMKMGMWMYMVMLMTMHMQMRMUYTMX"
        "FMMDMCMNMEMSMAMZMMNANRNPNLNCNZNINENGNUNFMPNOOMPKPWPSPAPGPYPEPHPNPLPTPRQARERORURWBLSHKNLCMFPMVCWS"
        "SMSTSASNRSSCSLSGSXSKSISBSOZAGSSSESLKSDSRSJSZSECHSYTWTJTZTHTLTGTKTOTTTRTMTCTVUGUAAEGBUSUMUYUZVUVE"
        "VNVGVIWFEHYEZMZW");
    // Any length other than two is refused at once, including the empty string and a three-letter
    // code, so the loop only ever compares two characters against two.
    if (code.size() != 2)
        return false;
    // Steps two characters at a time from offset 0, so only aligned pairs are compared: the second
    // letter of one pair and the first letter of the next can never match by accident. The bound i
    // + 1 < size keeps mid(i, 2) from running past the end if the string ever had an odd length.
    for (qsizetype i = 0; i + 1 < codes.size(); i += 2)
        if (QStringView(codes).mid(i, 2) == code)
            return true;
    // Reached when no aligned pair equals the code.
    return false;
}

} // namespace withholding
